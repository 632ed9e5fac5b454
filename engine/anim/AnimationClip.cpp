/*
 * Reads keyframed clips from JSON and applies them to a tree of game objects. Loading checks the
 * whole clip, sorts its stepped keys and keeps the result by name. To sample, a time is first
 * brought inside the clip, then turned into a list of values, and each value is written to the
 * object its path names. Float names are tried as built-in ones first and then in a registry,
 * which must be filled before a clip using its names is parsed. The registry and the clip cache
 * are shared by the whole program and used without a lock.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

// Either function may be empty: without a getter the property cannot be read, without a setter it
// cannot be written. The getter returns false when the object does not have the property.
struct FloatProperty {
  AnimationProperties::Getter get;
  AnimationProperties::Setter set;
};

// A static inside a function is built on first use, so properties can be registered even while
// other static objects are still being constructed.
std::map<std::string, FloatProperty>& Registered() {
  static std::map<std::string, FloatProperty> map;
  return map;
}

// The built-in float properties: transform parts and the sprite colour, by a name parsed once.
bool BuiltinFloat(GameObject& go, const AnimationProperties::FloatTarget& target, float* get, const float* set) {
  using Part = AnimationProperties::FloatTarget::Part;
  // Not a built-in name: false sends the caller on to the registry.
  if (target.part == Part::None) return false;
  const int a = target.index;
  if (target.part == Part::SpriteColor) {
    auto* sr = go.GetComponent<SpriteRenderer>();
    if (!sr) return false;
    float* channel = a == 0 ? &sr->color.r : a == 1 ? &sr->color.g : a == 2 ? &sr->color.b : &sr->color.a;
    if (get) *get = *channel;
    if (set) *channel = *set;
    return true;
  }
  Transform& t = go.transform();
  // The whole vector is read, one axis replaced and the vector written back, so the other two axes
  // keep their values.
  glm::vec3 v = target.part == Part::LocalPosition ? t.localPosition()
                : target.part == Part::LocalScale  ? t.localScale()
                                                   : t.localEulerAngles();
  if (get) *get = v[a];
  if (set) {
    v[a] = *set;
    if (target.part == Part::LocalPosition) t.SetLocalPosition(v);
    else if (target.part == Part::LocalScale) t.SetLocalScale(v);
    else t.SetLocalEulerAngles(v);
  }
  return true;
}

// Booleans become the texts that SetDiscrete compares with, so both kinds of key can be stored as
// strings.
std::string KeyValueText(const nlohmann::json& v) {
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  if (v.is_string()) return v.get<std::string>();
  return {};
}

std::map<std::string, AnimationClipPtr>& LoadedClips() {
  static std::map<std::string, AnimationClipPtr> map;
  return map;
}

}  // namespace

// Registering a name again replaces its functions. Built-in names are tried first, so an entry
// called localPosition.x would not be reached.
void AnimationProperties::RegisterFloat(const std::string& property, Getter get, Setter set) {
  Registered()[property] = {std::move(get), std::move(set)};
}

bool AnimationProperties::IsKnownFloat(const std::string& p) {
  return ParseFloat(p).part != FloatTarget::Part::None || Registered().count(p) > 0;
}

// This list and the branches of SetDiscrete must stay in step: a name added only here would load
// and then do nothing.
bool AnimationProperties::IsKnownDiscrete(const std::string& p) {
  return p == "active" || p == "sprite" || p == "sprite.enabled" || p == "sprite.flipX" || p == "sprite.flipY";
}

// Splits a name once so that it can be applied many times. The target keeps a pointer to the given
// string, which must outlive it; SetFloat needs that name to search the registry when the part is
// None.
AnimationProperties::FloatTarget AnimationProperties::ParseFloat(const std::string& property) {
  using Part = FloatTarget::Part;
  FloatTarget target{&property, Part::None, 0};
  const auto split = property.rfind('.');
  // Exactly one character must follow the last dot. In localPosition.y the dot is at 13 and the
  // size is 15, so 13 + 2 fits and the index becomes 1; localPosition.xy is left as None.
  if (split == std::string::npos || split + 2 != property.size()) return target;
  const std::string_view head = std::string_view(property).substr(0, split);
  const char last = property.back();
  if (head == "localPosition" || head == "localEulerAngles" || head == "localScale") {
    const int axis = last == 'x' ? 0 : last == 'y' ? 1 : last == 'z' ? 2 : -1;
    if (axis < 0) return target;
    target.part = head == "localPosition" ? Part::LocalPosition
                  : head == "localScale"  ? Part::LocalScale
                                          : Part::LocalEulerAngles;
    target.index = axis;
  } else if (head == "sprite.color") {
    const int channel = last == 'r' ? 0 : last == 'g' ? 1 : last == 'b' ? 2 : last == 'a' ? 3 : -1;
    if (channel < 0) return target;
    target.part = Part::SpriteColor;
    target.index = channel;
  }
  return target;
}

bool AnimationProperties::GetFloat(GameObject& go, const std::string& property, float& value) {
  if (BuiltinFloat(go, ParseFloat(property), &value, nullptr)) return true;
  const auto it = Registered().find(property);
  return it != Registered().end() && it->second.get && it->second.get(go, value);
}

bool AnimationProperties::SetFloat(GameObject& go, const std::string& property, float value) {
  return SetFloat(go, ParseFloat(property), value);
}

bool AnimationProperties::SetFloat(GameObject& go, const FloatTarget& target, float value) {
  if (BuiltinFloat(go, target, nullptr, &value)) return true;
  const auto it = Registered().find(*target.property);
  if (it == Registered().end() || !it->second.set) return false;
  // The getter serves as a test of whether this object has the property; the value it reads is
  // dropped. Without a getter the setter is called untested.
  float probe;
  if (it->second.get && !it->second.get(go, probe)) return false;
  it->second.set(go, value);
  return true;
}

// Any text other than "true" counts as false. Writing the active, enabled or sprite state is
// skipped when it already matches, so sampling every frame does not switch or look up the same
// thing again.
void AnimationProperties::SetDiscrete(GameObject& go, const std::string& property, const std::string& value) {
  const bool on = value == "true";
  // Handled before the sprite lookup because it applies to objects without a sprite renderer too.
  if (property == "active") {
    if (go.activeSelf() != on) go.SetActive(on);
    return;
  }
  auto* sr = go.GetComponent<SpriteRenderer>();
  if (!sr) return;
  if (property == "sprite.enabled") {
    if (sr->enabled() != on) sr->SetEnabled(on);
  } else if (property == "sprite.flipX") {
    sr->flipX = on;
  } else if (property == "sprite.flipY") {
    sr->flipY = on;
  } else if (property == "sprite") {
    if (!sr->sprite() || sr->sprite()->name != value) sr->SetSprite(value);
  }
}

// An empty path means the root itself. Null means no such child, and SampleAnimation then skips
// the value.
GameObject* ResolveAnimationPath(GameObject& root, const std::string& path) {
  if (path.empty()) return &root;
  Transform* t = root.transform().Find(path);
  return t ? &t->gameObject() : nullptr;
}

// Values step rather than blend: the last key at or before the time counts, and before the first
// key its value already holds. With keys at 0.2 and 0.5, 0.1 and 0.4 give the first and 0.5 the
// second. Keys must be in time order, as the loop stops at the first later one. The reference
// points into the keys, so it lasts only while they are unchanged.
const std::string& DiscreteBinding::ValueAt(float time) const {
  static const std::string none;
  if (keys.empty()) return none;
  const DiscreteKey* current = &keys.front();
  for (const DiscreteKey& k : keys) {
    if (k.time > time) break;
    current = &k;
  }
  return current->value;
}

// A positive length wins even if keys lie beyond it. Otherwise the latest curve end, key or event
// decides: ends at 0.5, 0.8 and 1 give 1. Taking the last discrete key relies on their being
// sorted.
float AnimationClip::Length() const {
  if (length > 0) return length;
  float end = 0;
  for (const auto& c : curves) end = std::max(end, c.curve.EndTime());
  for (const auto& d : discrete)
    if (!d.keys.empty()) end = std::max(end, d.keys.back().time);
  for (const auto& e : events) end = std::max(end, e.time);
  return end;
}

float AnimationClip::ClipTime(float stateTime) const {
  const float len = Length();
  // An empty clip stays at 0; fmod with a zero length would give NaN.
  if (len <= 0) return 0;
  if (loop) {
    // With a length of 2, time 5 becomes 1 and -0.5 becomes 1.5. Time 2 wraps to 0, whereas a clip
    // that does not loop holds its end there.
    const float t = std::fmod(stateTime, len);
    return t < 0 ? t + len : t;
  }
  return std::clamp(stateTime, 0.f, len);
}

// Appends to the lists without clearing them and expects a time already passed through ClipTime.
// The samples point into this clip, so it must stay alive and unchanged while they are in use.
void AnimationClip::Evaluate(float clipTime, std::vector<FloatSample>& floats,
                             std::vector<DiscreteSample>& discretes) const {
  for (const auto& c : curves) floats.push_back({&c.path, &c.property, c.curve.Evaluate(clipTime)});
  for (const auto& d : discrete)
    if (!d.keys.empty()) discretes.push_back({&d.path, &d.property, &d.ValueAt(clipTime)});
}

// Poses the objects at once, floats first and then discrete values. Events are not fired.
void AnimationClip::SampleAnimation(GameObject& root, float time) const {
  std::vector<FloatSample> floats;
  std::vector<DiscreteSample> discretes;
  Evaluate(ClipTime(time), floats, discretes);
  for (const auto& f : floats)
    if (GameObject* go = ResolveAnimationPath(root, *f.path)) AnimationProperties::SetFloat(*go, *f.property, f.value);
  for (const auto& d : discretes)
    if (GameObject* go = ResolveAnimationPath(root, *d.path))
      AnimationProperties::SetDiscrete(*go, *d.property, *d.value);
}

// Everything is read into a local clip that is moved out only at the end, so on a failed check the
// caller's clip is untouched and the error says which entry was wrong.
bool AnimationClip::FromJson(const nlohmann::json& json, AnimationClip& out, std::string& error) {
  if (!json.is_object()) {
    error = "a clip must be a JSON object";
    return false;
  }
  AnimationClip clip;
  // The final move replaces the whole clip, so the name the caller set is carried over here.
  clip.name = out.name;
  if (json.contains("length")) {
    // Zero is accepted and has the same effect as no length: Length() then works it out from the
    // content.
    if (!json["length"].is_number() || json["length"].get<float>() < 0) {
      error = "\"length\" must be a number of seconds, 0 or more";
      return false;
    }
    clip.length = json["length"].get<float>();
  }
  if (json.contains("loop")) {
    if (!json["loop"].is_boolean()) {
      error = "\"loop\" must be true or false";
      return false;
    }
    clip.loop = json["loop"].get<bool>();
  }
  const auto readPath = [&](const nlohmann::json& entry, std::string& path, std::string& property,
                            const std::string& where) {
    if (!entry.is_object() || !entry.contains("property") || !entry["property"].is_string() ||
        (entry.contains("path") && !entry["path"].is_string())) {
      error = where + " needs a \"property\" text (and an optional \"path\" text)";
      return false;
    }
    path = entry.value("path", "");
    property = entry["property"].get<std::string>();
    return true;
  };
  // A missing list counts as an empty one, so the loop does not run and the const lookup below is
  // not made with an absent key.
  for (std::size_t i = 0; i < json.value("curves", nlohmann::json::array()).size(); ++i) {
    const auto& entry = json["curves"][i];
    const std::string where = "curves[" + std::to_string(i) + "]";
    CurveBinding b;
    if (!readPath(entry, b.path, b.property, where)) return false;
    if (!AnimationProperties::IsKnownFloat(b.property)) {
      error = where + ": unknown float property \"" + b.property + "\"";
      return false;
    }
    std::string curveError;
    if (!entry.contains("keys") || !AnimationCurve::FromJson(entry["keys"], b.curve, curveError)) {
      // An empty curve error here means that the keys were absent and the parser was not called.
      error = where + ": " + (curveError.empty() ? "missing \"keys\"" : curveError);
      return false;
    }
    clip.curves.push_back(std::move(b));
  }
  for (std::size_t i = 0; i < json.value("discrete", nlohmann::json::array()).size(); ++i) {
    const auto& entry = json["discrete"][i];
    const std::string where = "discrete[" + std::to_string(i) + "]";
    DiscreteBinding b;
    if (!readPath(entry, b.path, b.property, where)) return false;
    if (!AnimationProperties::IsKnownDiscrete(b.property)) {
      error = where + ": unknown discrete property \"" + b.property + "\"";
      return false;
    }
    const bool isSprite = b.property == "sprite";
    if (!entry.contains("keys") || !entry["keys"].is_array()) {
      error = where + ": missing \"keys\"";
      return false;
    }
    for (std::size_t k = 0; k < entry["keys"].size(); ++k) {
      const auto& key = entry["keys"][k];
      const bool ok = key.is_array() && key.size() == 2 && key[0].is_number() &&
                      (isSprite ? key[1].is_string() : key[1].is_boolean());
      if (!ok) {
        error =
            where + ": key " + std::to_string(k) + " must be [time, " + (isSprite ? "sprite name" : "true/false") + "]";
        return false;
      }
      b.keys.push_back({key[0].get<float>(), KeyValueText(key[1])});
    }
    // A stable sort keeps keys of equal time in file order, so the later one in the file wins in
    // ValueAt.
    std::stable_sort(b.keys.begin(), b.keys.end(),
                     [](const DiscreteKey& a, const DiscreteKey& c) { return a.time < c.time; });
    clip.discrete.push_back(std::move(b));
  }
  for (std::size_t i = 0; i < json.value("events", nlohmann::json::array()).size(); ++i) {
    const auto& e = json["events"][i];
    // The optional fields are checked for type before they are read, because value() throws on a
    // type it cannot convert.
    if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("function") ||
        !e["function"].is_string() || (e.contains("string") && !e["string"].is_string()) ||
        (e.contains("float") && !e["float"].is_number()) || (e.contains("int") && !e["int"].is_number_integer())) {
      error = "events[" + std::to_string(i) + "] needs a \"time\" number and a \"function\" text";
      return false;
    }
    // Events keep the order of the file; unlike the discrete keys they are not sorted.
    clip.events.push_back({e["time"].get<float>(), e["function"].get<std::string>(), e.value("string", ""),
                           e.value("float", 0.f), e.value("int", 0)});
  }
  out = std::move(clip);
  return true;
}

// Later calls with the same name share one clip. Failures are not kept, so the next call reads the
// resource again.
AnimationClipPtr AnimationClip::Load(const std::string& name) {
  auto& cache = LoadedClips();
  if (const auto it = cache.find(name); it != cache.end()) return it->second;
  std::string error;
  const auto json = Resources::LoadJson(name, &error);
  if (!json) return nullptr;  // the resource layer has logged the file's problem
  auto clip = std::make_shared<AnimationClip>();
  // Set before parsing, since FromJson takes the name from the clip it is given.
  clip->name = name;
  if (!FromJson(*json, *clip, error)) {
    Log::Error("animation clip \"" + name + "\": " + error);
    return nullptr;
  }
  cache[name] = clip;
  return clip;
}

}  // namespace engine
