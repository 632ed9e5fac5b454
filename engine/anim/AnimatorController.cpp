/*
 * Builds animation state machine data, either through chained builder calls or from JSON, and
 * resolves clip replacements on top of a finished controller. States and transitions refer to each
 * other by index within a layer, so names are looked up once, while building, and states must
 * exist before the transitions that use them. The JSON path loads clips by name and turns
 * behaviour entries into factories that go back to a process-wide registry when an instance is
 * wanted, so behaviour types have to be registered before a controller naming them is read.
 * Override controllers leave the shared data alone and only map original clips to replacements,
 * layer upon layer.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

// The cast to unsigned char keeps bytes above 127 from being sign-extended where char is signed,
// so a name hashes alike on every platform. The product wraps modulo 2^32 by design, and the
// result may be negative as an int: "a" gives 0xE40C292C, which is -468965076.
int AnimatorStringToHash(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (char c : name) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

namespace {
// A function-local static is built on first use, so a Register call made during static
// initialisation in another source file still finds a live map.
std::map<std::string, StateBehaviours::JsonFactory>& BehaviourRegistry() {
  static std::map<std::string, StateBehaviours::JsonFactory> map;
  return map;
}
}  // namespace

// Registering a type again replaces its factory; controllers already read pick up the new one,
// because their states look the type up at each creation.
void StateBehaviours::Register(const std::string& type, JsonFactory factory) {
  BehaviourRegistry()[type] = std::move(factory);
}
bool StateBehaviours::Has(const std::string& type) { return BehaviourRegistry().count(type) > 0; }
// Gives null for an unregistered type.
std::unique_ptr<StateMachineBehaviour> StateBehaviours::Make(const std::string& type, const nlohmann::json& fields) {
  const auto it = BehaviourRegistry().find(type);
  return it == BehaviourRegistry().end() ? nullptr : it->second(fields);
}

// Matching is exact and case-sensitive; with duplicate names the first state wins, so later ones
// can't be reached by name.
int AnimatorLayer::FindState(std::string_view stateName) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

// One float seeds all three typed defaults, whatever the type: 2.7 gives float 2.7, int 2
// (truncated) and bool true, while 0.5 gives int 0 but still bool true. Names aren't checked for
// duplicates.
AnimatorController& AnimatorController::AddParameter(const std::string& name, AnimatorParameterType type,
                                                     float defaultValue) {
  AnimatorParameter p;
  p.name = name;
  p.nameHash = AnimatorStringToHash(name);
  p.type = type;
  p.defaultFloat = defaultValue;
  p.defaultInt = static_cast<int>(defaultValue);
  p.defaultBool = defaultValue != 0;
  parameters.push_back(std::move(p));
  return *this;
}

AnimatorLayer& AnimatorController::AddLayer(const std::string& name) {
  layers.emplace_back();
  layers.back().name = name;
  return layers.back();
}

// The builder methods below work on the first layer only; one made here takes the default name
// from AnimatorLayer.
AnimatorLayer& AnimatorController::BaseLayer() {
  if (layers.empty()) layers.emplace_back();
  return layers.front();
}

// The returned reference points into the layer's state vector, so finish with it before adding
// another state, which may move the storage.
AnimatorState& AnimatorController::AddState(const std::string& name, AnimationClipPtr clip, const std::string& tag) {
  AnimatorLayer& l = BaseLayer();
  l.states.emplace_back();
  l.states.back().name = name;
  l.states.back().clip = std::move(clip);
  l.states.back().tag = tag;
  return l.states.back();
}

AnimatorTransition& AnimatorController::AddTransition(const std::string& from, const std::string& to,
                                                      std::vector<AnimatorCondition> conditions) {
  AnimatorLayer& l = BaseLayer();
  AnimatorTransition t;
  t.from = l.FindState(from);
  t.to = l.FindState(to);
  // FindState reports a missing name as -1, the same value as kAnyState. Without this check a
  // misspelt source would quietly become a transition from any state.
  if (t.from < 0 || t.to < 0) throw std::invalid_argument("transition between unknown states " + from + " -> " + to);
  t.conditions = std::move(conditions);
  l.transitions.push_back(std::move(t));
  return l.transitions.back();
}

// `from` keeps its initial kAnyState. As with the other builders, the returned reference lasts
// only until the next transition is added.
AnimatorTransition& AnimatorController::AddAnyStateTransition(const std::string& to,
                                                              std::vector<AnimatorCondition> conditions) {
  AnimatorLayer& l = BaseLayer();
  AnimatorTransition t;
  t.to = l.FindState(to);
  if (t.to < 0) throw std::invalid_argument("transition to unknown state " + to);
  t.conditions = std::move(conditions);
  l.transitions.push_back(std::move(t));
  return l.transitions.back();
}

// With duplicate names the first one declared is returned.
const AnimatorParameter* AnimatorController::FindParameter(int nameHash) const {
  for (const auto& p : parameters)
    if (p.nameHash == nameHash) return &p;
  return nullptr;
}

// Clips are compared by pointer, so two separately made clips with the same name both appear.
// States without a clip add nothing.
std::vector<AnimationClipPtr> AnimatorController::animationClips() const {
  std::vector<AnimationClipPtr> out;
  for (const auto& l : layers)
    for (const auto& s : l.states)
      if (s.clip && std::find(out.begin(), out.end(), s.clip) == out.end()) out.push_back(s.clip);
  return out;
}

namespace {

// On an unknown word `out` is left unwritten, so callers may read it only after a true result.
bool ParseType(const std::string& s, AnimatorParameterType& out) {
  if (s == "float") out = AnimatorParameterType::Float;
  else if (s == "int") out = AnimatorParameterType::Int;
  else if (s == "bool") out = AnimatorParameterType::Bool;
  else if (s == "trigger") out = AnimatorParameterType::Trigger;
  else return false;
  return true;
}

bool ParseMode(const std::string& s, ConditionMode& out) {
  static const std::pair<const char*, ConditionMode> modes[] = {
      {"if", ConditionMode::If},     {"ifNot", ConditionMode::IfNot},   {"greater", ConditionMode::Greater},
      {"less", ConditionMode::Less}, {"equals", ConditionMode::Equals}, {"notEqual", ConditionMode::NotEqual}};
  for (const auto& [name, mode] : modes)
    if (s == name) {
      out = mode;
      return true;
    }
  return false;
}

}  // namespace

bool AnimatorController::FromJson(const nlohmann::json& in, AnimatorController& out, std::string& error) {
  using nlohmann::json;
  const json& root = in;
  // Everything is read into a local controller and moved to `out` at the very end, so a failure
  // part way leaves the caller's object as it was.
  AnimatorController c;
  if (!root.is_object()) {
    error = "a controller must be a JSON object";
    return false;
  }
  // Parameters come before layers because speed parameters and conditions are checked against them
  // by FindParameter.
  const json params = root.value("parameters", json::array());
  for (std::size_t i = 0; i < params.size(); ++i) {
    const auto& p = params[i];
    AnimatorParameterType type;
    // The order of these tests matters: each key is confirmed present before it is indexed, since
    // indexing a const JSON object with a missing key is undefined, and `type` is set only once
    // ParseType succeeds.
    if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("type") ||
        !p["type"].is_string() || !ParseType(p["type"].get<std::string>(), type) ||
        (p.contains("default") && !p["default"].is_number() && !p["default"].is_boolean())) {
      error = "parameters[" + std::to_string(i) + "] needs a \"name\" and a \"type\" of float, int, bool or trigger";
      return false;
    }
    // Booleans become 1 or 0 so that AddParameter can derive the typed defaults from a single
    // float; true gives float 1, int 1 and bool true.
    const float def = !p.contains("default")      ? 0.f
                      : p["default"].is_boolean() ? (p["default"].get<bool>() ? 1.f : 0.f)
                                                  : p["default"].get<float>();
    c.AddParameter(p["name"].get<std::string>(), type, def);
  }
  const json layers = root.value("layers", json::array());
  if (!layers.is_array() || layers.empty()) {
    error = "\"layers\" must hold at least one layer";
    return false;
  }
  for (std::size_t li = 0; li < layers.size(); ++li) {
    const auto& lj = layers[li];
    const std::string where = "layers[" + std::to_string(li) + "]";
    if (!lj.is_object() || !lj.contains("states") || !lj["states"].is_array() || lj["states"].empty()) {
      error = where + " needs a non-empty \"states\" array";
      return false;
    }
    // The reference stays valid for this whole pass, as the next AddLayer call comes only with the
    // next layer. Unnamed layers become "Base Layer", "Layer 1", "Layer 2" and so on.
    AnimatorLayer& layer =
        c.AddLayer(lj.value("name", li == 0 ? std::string("Base Layer") : "Layer " + std::to_string(li)));
    for (std::size_t si = 0; si < lj["states"].size(); ++si) {
      const auto& sj = lj["states"][si];
      const std::string sw = where + ".states[" + std::to_string(si) + "]";
      if (!sj.is_object() || !sj.contains("name") || !sj["name"].is_string()) {
        error = sw + " needs a \"name\"";
        return false;
      }
      AnimatorState s;
      s.name = sj["name"].get<std::string>();
      s.tag = sj.value("tag", "");
      s.speed = sj.value("speed", 1.f);
      s.speedParameter = sj.value("speedParameter", "");
      if (!s.speedParameter.empty()) {
        const auto* p = c.FindParameter(AnimatorStringToHash(s.speedParameter));
        if (!p || p->type != AnimatorParameterType::Float) {
          error = sw + ": speed parameter \"" + s.speedParameter + "\" is not a float parameter";
          return false;
        }
      }
      if (sj.contains("clip")) {
        s.clip = AnimationClip::Load(sj["clip"].get<std::string>());
        if (!s.clip) {
          error = sw + ": clip \"" + sj["clip"].get<std::string>() + "\" could not be loaded";
          return false;
        }
      }
      for (const auto& bj : sj.value("behaviours", json::array())) {
        const std::string type = bj.is_object() ? bj.value("type", "") : "";
        if (!StateBehaviours::Has(type)) {
          error = sw + ": unknown behaviour \"" + type + "\"";
          return false;
        }
        // Captures the entry by value, as the factory outlives the JSON document; each call makes
        // a fresh instance from the same fields.
        s.behaviours.push_back([type, bj] { return StateBehaviours::Make(type, bj); });
      }
      for (const auto& ej : sj.value("events", json::array())) {
        if (!ej.is_object() || !ej.contains("time") || !ej["time"].is_number() || !ej.contains("function") ||
            !ej["function"].is_string()) {
          error = sw + ": an event needs a \"time\" and a \"function\"";
          return false;
        }
        // Filled by position: time, function, string, float, int. Reordering the fields of
        // AnimationEvent would break this and AddEvent alike.
        s.events.push_back({ej["time"].get<float>(), ej["function"].get<std::string>(), ej.value("string", ""),
                            ej.value("float", 0.f), ej.value("int", 0)});
      }
      layer.states.push_back(std::move(s));
    }
    // Without a "default" the index stays 0, the first state, which exists because empty state
    // lists were refused above.
    if (lj.contains("default")) {
      layer.defaultState = layer.FindState(lj.value("default", ""));
      if (layer.defaultState < 0) {
        error = where + ": default state \"" + lj.value("default", "") + "\" does not exist";
        return false;
      }
    }
    // Transitions are read after all states of the layer, so they may name states in any order,
    // but never those of another layer.
    const json transitions = lj.value("transitions", json::array());
    for (std::size_t ti = 0; ti < transitions.size(); ++ti) {
      const auto& tj = transitions[ti];
      const std::string tw = where + ".transitions[" + std::to_string(ti) + "]";
      AnimatorTransition t;
      const std::string from = tj.is_object() ? tj.value("from", "Any") : "";
      const std::string to = tj.is_object() ? tj.value("to", "") : "";
      // "Any" is a reserved word here, also used when "from" is left out; a state with that name
      // can't be the source of a transition of its own.
      t.from = from == "Any" ? AnimatorTransition::kAnyState : layer.FindState(from);
      t.to = layer.FindState(to);
      if (t.to < 0 || (from != "Any" && t.from < 0)) {
        // When both ends are unknown, the message names the target.
        error = tw + ": unknown state \"" + (t.to < 0 ? to : from) + "\"";
        return false;
      }
      t.duration = tj.value("duration", 0.f);
      // The presence of the key turns the exit time on, whatever its value; the 1 below is just a
      // filler when it is absent.
      t.hasExitTime = tj.contains("exitTime");
      t.exitTime = tj.value("exitTime", 1.f);
      t.canTransitionToSelf = tj.value("canTransitionToSelf", true);
      for (const auto& cj : tj.value("conditions", json::array())) {
        AnimatorCondition cond;
        cond.parameter = cj.is_object() ? cj.value("parameter", "") : "";
        // The mode falls back to "if" when left out.
        if (!c.FindParameter(AnimatorStringToHash(cond.parameter)) || !ParseMode(cj.value("mode", "if"), cond.mode)) {
          error = tw +
                  ": a condition needs a known \"parameter\" and a mode of if, ifNot, greater, less, equals "
                  "or notEqual";
          return false;
        }
        cond.threshold = cj.value("threshold", 0.f);
        t.conditions.push_back(std::move(cond));
      }
      layer.transitions.push_back(std::move(t));
    }
  }
  out = std::move(c);
  return true;
}

std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& name) {
  std::string error;
  const auto json = Resources::LoadJson(name, &error);
  if (!json) return nullptr;
  auto c = std::make_shared<AnimatorController>();
  // The typed reads in FromJson throw when a field has the wrong JSON type, for instance a string
  // for "speed". Catching that here gives callers one failure result, null, with the reason
  // logged; direct callers of FromJson must handle the exception themselves.
  try {
    if (FromJson(*json, *c, error)) return c;
  } catch (const nlohmann::json::exception& e) {
    error = e.what();  // a field of the wrong kind
  }
  Log::Error("animator controller \"" + name + "\": " + error);
  return nullptr;
}

// The base must not be null, as controller() and Resolve use it unchecked. It may itself be an
// override controller.
AnimatorOverrideController::AnimatorOverrideController(std::shared_ptr<const RuntimeAnimatorController> base)
    : base_(std::move(base)) {}

// Overrides are keyed by the clip the state holds, not by what the base turned it into. If the
// base maps A to B and this one maps A to C, A plays C; an entry here for B has no effect on A.
// With no entry, or a null replacement, the base's answer B stands.
AnimationClipPtr AnimatorOverrideController::Resolve(const AnimationClipPtr& clip) const {
  AnimationClipPtr inner = base_->Resolve(clip);
  for (const auto& [original, replacement] : overrides_)
    if (original == clip && replacement) return replacement;
  return inner;
}

// Keeps at most one entry per original. A null replacement stays in the list as an entry that
// Resolve passes over.
void AnimatorOverrideController::Set(const AnimationClipPtr& original, AnimationClipPtr replacement) {
  for (auto& o : overrides_)
    if (o.first == original) {
      o.second = std::move(replacement);
      return;
    }
  overrides_.emplace_back(original, std::move(replacement));
}

// Searches the clips of the underlying controller, so the name is that of the original even when
// the base already replaces it. If several clips share the name, only the first in state order is
// set.
bool AnimatorOverrideController::Set(const std::string& originalName, AnimationClipPtr replacement) {
  for (const auto& clip : controller().animationClips())
    if (clip->name == originalName) {
      Set(clip, std::move(replacement));
      return true;
    }
  return false;
}

// Merges into the existing entries: originals not listed keep their replacement, and a pair with a
// null second clears one.
void AnimatorOverrideController::ApplyOverrides(
    const std::vector<std::pair<AnimationClipPtr, AnimationClipPtr>>& pairs) {
  for (const auto& [original, replacement] : pairs) Set(original, replacement);
}

// Lists each clip of the controller, paired with null where this object replaces nothing;
// replacements made by the base don't show. The result can be edited and handed back to
// ApplyOverrides.
std::vector<std::pair<AnimationClipPtr, AnimationClipPtr>> AnimatorOverrideController::GetOverrides() const {
  std::vector<std::pair<AnimationClipPtr, AnimationClipPtr>> out;
  for (const auto& clip : controller().animationClips()) {
    AnimationClipPtr replacement;
    for (const auto& o : overrides_)
      if (o.first == clip) replacement = o.second;
    out.emplace_back(clip, replacement);
  }
  return out;
}

// Counts the clips that could be replaced, matching the size of GetOverrides, not the replacements
// in force: 5 clips with 2 replaced gives 5.
int AnimatorOverrideController::overridesCount() const {
  return static_cast<int>(controller().animationClips().size());
}

}  // namespace engine
