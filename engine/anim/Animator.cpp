/*
 * Plays an animator controller on one object: parameters feed transitions between states, and the
 * clips of the states shown become one pose written to the object and its descendants.
 * AnimatorSystem calls Step once a frame. Step runs StepLayer on the layers in order, which fires
 * behaviours and events, advances times and picks transitions, and then ApplyPose evaluates the
 * clips. Behaviours and event receivers are foreign code that may destroy the object or swap the
 * controller, so steps that call them check Usable or IsAlive before going on. paramsChanges_ ties
 * the parameter setters to the transition search, which is skipped while nothing it depends on has
 * changed.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Seconds given to a state with no clip, or with a clip of zero length, so that normalized times
// still have something to divide by.
constexpr float kEmptyStateLength = 1.f;
// Bounds how many further loops of a clip one step searches for events, however long the step;
// events in loops beyond that are dropped.
constexpr int kMaxLoopsPerStep = 64;

const char* ParameterTypeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  return "?";
}
}  // namespace

Animator::~Animator() = default;

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  SetRuntimeController(controller ? std::make_shared<PlainController>(std::move(controller)) : nullptr);
}

// Compares the underlying controllers by address. With the same base, parameters, layer times and
// behaviours carry on, and ApplyPose notices the replaced clips by itself because the resolved
// pointers differ from those it planned for.
void Animator::SetRuntimeController(std::shared_ptr<const RuntimeAnimatorController> controller) {
  // Swapping in an override of the same controller keeps the states where they are.
  const bool sameBase = runtime_ && controller && &runtime_->controller() == &controller->controller();
  runtime_ = std::move(controller);
  if (!sameBase) Build();
}

// Starts over for a new controller, or leaves the animator empty without one. The condition index
// and the pose plan go too, as the first holds positions in params_ and the second is laid out by
// layer.
void Animator::Build() {
  ++paramsChanges_;
  params_.clear();
  layers_.clear();
  conditionParams_.clear();
  pose_ = PosePlan{};
  if (!runtime_) return;
  for (const auto& p : runtime_->controller().parameters) params_.push_back({p});
  // One LayerState for each layer definition, at the same index; ResetLayers, reached through
  // Rebind, fills them.
  layers_.resize(runtime_->controller().layers.size());
  Rebind();
}

// Puts the parameters back to their defaults and the layers back to their default states, without
// rebuilding the lists.
void Animator::Rebind() {
  ++paramsChanges_;
  for (Param& p : params_) {
    p.f = p.def.defaultFloat;
    p.i = p.def.defaultInt;
    p.b = p.def.defaultBool;
  }
  ResetLayers();
}

// Restarts the layers but leaves the parameters alone. Behaviour objects are made anew, so
// whatever they had stored is lost, and no exit hooks run for the states left behind.
void Animator::ResetLayers() {
  if (!runtime_) return;
  const auto& defs = runtime_->controller().layers;
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    LayerState& l = layers_[i];
    l = LayerState{};
    // Keeps the index within the states: with three states, a default of 5 becomes 2 and -1
    // becomes 0. A layer without states also gets 0, so its states must be tested for emptiness
    // before current is used as an index.
    l.current = std::clamp(defs[i].defaultState, 0, std::max(0, static_cast<int>(defs[i].states.size()) - 1));
    for (const auto& s : defs[i].states) {
      // Added even for a state without behaviours, because the outer list is indexed by state.
      l.behaviours.emplace_back();
      for (const auto& make : s.behaviours)
        if (auto b = make()) l.behaviours.back().push_back(std::move(b));
    }
  }
}

void Animator::OnEnable() {
  // Parameters survive a disable either way; this flag only decides whether the layers return to
  // their default states.
  if (!keepAnimatorStateOnDisable) ResetLayers();
  Engine::Current().GetSystem<AnimatorSystem>().Add(this);
  registered_ = true;
}

void Animator::OnDisable() {
  // The engine may already be gone when objects are torn down, so it is asked for only when there
  // is a current one.
  if (registered_ && Engine::HasCurrent()) Engine::Current().GetSystem<AnimatorSystem>().Remove(this);
  registered_ = false;
}

// --- parameters ------------------------------------------------------------------------------

const Animator::Param* Animator::FindParam(int id, std::string_view name, AnimatorParameterType type,
                                           const char* what) const {
  // The first parameter with this hash settles the matter: a wrong type is logged and gives null
  // without looking further. A trigger also passes where a bool is asked for, so SetBool and
  // GetBool work on triggers, but SetTrigger does not accept a plain bool.
  for (const Param& p : params_)
    if (p.def.nameHash == id) {
      const bool fits =
          p.def.type == type || (type == AnimatorParameterType::Bool && p.def.type == AnimatorParameterType::Trigger);
      if (fits) return &p;
      Log::Warning("animator on '" + gameObject().name() + "': parameter '" + p.def.name + "' is a " +
                   ParameterTypeName(p.def.type) + ", not a " + ParameterTypeName(type) + " (" + what + ")");
      return nullptr;
    }
  // The name is only used for this message; a caller that passed just a hash sees the number
  // instead.
  Log::Warning("animator on '" + gameObject().name() + "': no parameter '" +
               (name.empty() ? std::to_string(id) : std::string(name)) + "' (" + what + ")");
  return nullptr;
}

Animator::Param* Animator::FindParam(int id, std::string_view name, AnimatorParameterType type, const char* what) {
  return const_cast<Param*>(static_cast<const Animator*>(this)->FindParam(id, name, type, what));
}

void Animator::SetTrigger(int id, std::string_view name) {
  // Counted even if the parameter turns out to be missing or to hold this value already. The only
  // cost is one more transition search in StepLayer, whereas a change left uncounted could leave a
  // layer idle although a transition now holds.
  ++paramsChanges_;
  if (Param* p = FindParam(id, name, AnimatorParameterType::Trigger, "SetTrigger")) p->b = true;
}
void Animator::ResetTrigger(int id, std::string_view name) {
  ++paramsChanges_;
  if (Param* p = FindParam(id, name, AnimatorParameterType::Trigger, "ResetTrigger")) p->b = false;
}
void Animator::SetBool(int id, bool v, std::string_view name) {
  ++paramsChanges_;
  if (Param* p = FindParam(id, name, AnimatorParameterType::Bool, "SetBool")) p->b = v;
}
bool Animator::GetBool(int id, std::string_view name) const {
  const Param* p = FindParam(id, name, AnimatorParameterType::Bool, "GetBool");
  return p && p->b;
}
void Animator::SetFloat(int id, float v, std::string_view name) {
  ++paramsChanges_;
  if (Param* p = FindParam(id, name, AnimatorParameterType::Float, "SetFloat")) p->f = v;
}
float Animator::GetFloat(int id, std::string_view name) const {
  const Param* p = FindParam(id, name, AnimatorParameterType::Float, "GetFloat");
  return p ? p->f : 0.f;
}
void Animator::SetInteger(int id, int v, std::string_view name) {
  ++paramsChanges_;
  if (Param* p = FindParam(id, name, AnimatorParameterType::Int, "SetInteger")) p->i = v;
}
int Animator::GetInteger(int id, std::string_view name) const {
  const Param* p = FindParam(id, name, AnimatorParameterType::Int, "GetInteger");
  return p ? p->i : 0;
}

bool Animator::HasParameter(std::string_view name) const {
  const int id = StringToHash(name);
  return std::any_of(params_.begin(), params_.end(), [id](const Param& p) { return p.def.nameHash == id; });
}

bool Animator::IsParameterSet(std::string_view name) const {
  const int id = StringToHash(name);
  for (const Param& p : params_)
    if (p.def.nameHash == id)
      return (p.def.type == AnimatorParameterType::Bool || p.def.type == AnimatorParameterType::Trigger) && p.b;
  return false;
}

// --- states ----------------------------------------------------------------------------------

const AnimatorLayer* Animator::LayerDef(int layer) const {
  if (!runtime_ || layer < 0 || layer >= layerCount()) return nullptr;
  return &runtime_->controller().layers[static_cast<std::size_t>(layer)];
}

AnimationClipPtr Animator::ClipOf(const AnimatorState& s) const { return s.clip ? runtime_->Resolve(s.clip) : nullptr; }

// The result is above zero in every case, which InfoOf, RunEvents and StepLayer rely on when they
// divide by it.
float Animator::StateLength(const AnimatorState& s) const {
  const AnimationClipPtr c = ClipOf(s);
  return c && c->Length() > 0 ? c->Length() : kEmptyStateLength;
}

// The state's own speed times its float speed parameter: speed 2 with the parameter at 0.5 gives
// 1. A name that matches no float parameter leaves the state's speed as it is.
float Animator::StateSpeed(const AnimatorState& s) const {
  float k = s.speed;
  if (!s.speedParameter.empty()) {
    const int id = StringToHash(s.speedParameter);
    for (const Param& p : params_)
      if (p.def.nameHash == id && p.def.type == AnimatorParameterType::Float) k *= p.f;
  }
  return k;
}

// Gives a default info for a layer or state out of range. The time is not wrapped, so
// normalizedTime counts loops: 1.5 seconds into a clip of 0.5 gives 3.
AnimatorStateInfo Animator::InfoOf(int layer, int state, float time) const {
  AnimatorStateInfo info;
  const AnimatorLayer* def = LayerDef(layer);
  if (!def || state < 0 || state >= static_cast<int>(def->states.size())) return info;
  const AnimatorState& s = def->states[static_cast<std::size_t>(state)];
  info.name = s.name;
  info.tag = s.tag;
  info.layerName = def->name;
  info.shortNameHash = StringToHash(s.name);
  info.fullPathHash = StringToHash(def->name + "." + s.name);
  info.tagHash = StringToHash(s.tag);
  info.length = StateLength(s);
  info.normalizedTime = time / info.length;
  info.speed = s.speed;
  // Recovers the parameter's factor by dividing the state's own speed out again; at speed 0 that
  // is impossible, and 1 is reported.
  info.speedMultiplier = s.speed != 0 ? StateSpeed(s) / s.speed : 1.f;
  const AnimationClipPtr c = ClipOf(s);
  info.loop = c && c->loop;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  const LayerState& l = layers_[static_cast<std::size_t>(layer)];
  return InfoOf(layer, l.current, l.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  const LayerState& l = layers_[static_cast<std::size_t>(layer)];
  return l.next < 0 ? AnimatorStateInfo{} : InfoOf(layer, l.next, l.nextTime);
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && layers_[static_cast<std::size_t>(layer)].next >= 0;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
  const AnimatorLayer* def = LayerDef(layer);
  if (!def || def->states.empty()) return {};
  const LayerState& l = layers_[static_cast<std::size_t>(layer)];
  const AnimationClipPtr c = ClipOf(def->states[static_cast<std::size_t>(l.current)]);
  if (!c) return {};
  // The weight falls from 1 to 0 over a transition, while GetNextAnimatorClipInfo reports the
  // rest: at a blend of 0.25 the two are 0.75 and 0.25.
  return {{c, l.next >= 0 ? 1.f - l.blend : 1.f}};
}

std::vector<AnimatorClipInfo> Animator::GetNextAnimatorClipInfo(int layer) const {
  const AnimatorLayer* def = LayerDef(layer);
  if (!def || !IsInTransition(layer)) return {};
  const LayerState& l = layers_[static_cast<std::size_t>(layer)];
  const AnimationClipPtr c = ClipOf(def->states[static_cast<std::size_t>(l.next)]);
  if (!c) return {};
  return {{c, l.blend}};
}

// Jumps to a state without blending, dropping a transition under way. False only means that the
// layer or the state was not found.
bool Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  const AnimatorLayer* def = LayerDef(layer);
  const int s = def ? def->FindState(stateName) : -1;
  if (s < 0) {
    Log::Warning("animator on '" + gameObject().name() + "': no state '" + std::string(stateName) + "' to play");
    return false;
  }
  LayerState& l = layers_[static_cast<std::size_t>(layer)];
  // A state whose enter hooks have not run yet gets no exit hooks, so calling Play twice between
  // steps announces only the second target.
  if (l.entered) {
    const int old = l.current;
    if (!ForBehaviours(layer, old,
                       [&](StateMachineBehaviour& b, const AnimatorStateInfo& i) { b.OnStateExit(*this, i, layer); }))
      return true;
  }
  l.current = s;
  // Normalized time is a share of the target's length: 0.5 in a state of 0.4 seconds starts at
  // 0.2.
  l.time = normalizedTime * StateLength(def->states[static_cast<std::size_t>(s)]);
  l.next = -1;
  l.blend = 0;
  l.entered = false;  // the enter behaviours run at the next step
  return true;
}

// Looks up the parameter of each condition once, as lists by layer, transition and condition that
// run parallel to the controller's. An unknown parameter stays at -1, which ConditionsHold takes
// as not met.
void Animator::IndexConditions() const {
  conditionParams_.clear();
  for (const AnimatorLayer& layer : runtime_->controller().layers) {
    auto& transitions = conditionParams_.emplace_back();
    for (const AnimatorTransition& t : layer.transitions) {
      auto& conditions = transitions.emplace_back();
      for (const AnimatorCondition& c : t.conditions) {
        ConditionParam cp{StringToHash(c.parameter), -1};
        for (std::size_t i = 0; i < params_.size(); ++i)
          if (params_[i].def.nameHash == cp.hash) cp.param = static_cast<int>(i);
        conditions.push_back(cp);
      }
    }
  }
}

// Indexes all layers when the counts for this one do not match. Only counts are compared, so a
// condition renamed in place goes unnoticed until Build clears the index. The reference is good
// until the next indexing.
const std::vector<std::vector<Animator::ConditionParam>>& Animator::LayerConditions(int layer) const {
  const auto& transitions = runtime_->controller().layers[static_cast<std::size_t>(layer)].transitions;
  const auto l = static_cast<std::size_t>(layer);
  // Built on first use, and again should the controller have grown since.
  bool fits = l < conditionParams_.size() && conditionParams_[l].size() == transitions.size();
  for (std::size_t k = 0; fits && k < transitions.size(); ++k)
    fits = conditionParams_[l][k].size() == transitions[k].conditions.size();
  if (!fits) IndexConditions();
  return conditionParams_[l];
}

// All conditions must hold, and an empty list holds. params must be the index entry of this same
// transition, since both lists are walked by one position.
bool Animator::ConditionsHold(const AnimatorTransition& t, const std::vector<ConditionParam>& params) const {
  for (std::size_t k = 0; k < t.conditions.size(); ++k) {
    const AnimatorCondition& c = t.conditions[k];
    if (params[k].param < 0) return false;
    const Param* p = &params_[static_cast<std::size_t>(params[k].param)];
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If: ok = p->b; break;
      case ConditionMode::IfNot: ok = !p->b; break;
      case ConditionMode::Greater:
        // An integer is compared with the threshold as a float, so 3 is greater than 2.5.
        ok = p->def.type == AnimatorParameterType::Int ? p->i > c.threshold : p->f > c.threshold;
        break;
      case ConditionMode::Less:
        ok = p->def.type == AnimatorParameterType::Int ? p->i < c.threshold : p->f < c.threshold;
        break;
      // Equality reads the integer value and cuts the threshold's fraction: with 2.9 the parameter
      // must be 2.
      case ConditionMode::Equals: ok = p->i == static_cast<int>(c.threshold); break;
      case ConditionMode::NotEqual: ok = p->i != static_cast<int>(c.threshold); break;
    }
    if (!ok) return false;
  }
  return true;
}

// Resets the triggers named by the transition taken. Parameters are shared by the layers, so a
// later layer in the same step no longer sees them.
void Animator::ConsumeTriggers(const std::vector<ConditionParam>& params) {
  // A cleared trigger can make an IfNot condition hold, so idle layers have to search again.
  ++paramsChanges_;
  for (const ConditionParam& c : params)
    for (Param& p : params_)
      if (p.def.nameHash == c.hash && p.def.type == AnimatorParameterType::Trigger) p.b = false;
}

void Animator::Dispatch(const AnimationEvent& e) {
  bool handled = false;
  for (AnimationEventReceiver* r : gameObject().GetComponents<AnimationEventReceiver>()) {
    if (!IsAlive()) return;
    // The call stands before the "or" so that the remaining receivers still get the event after
    // one has handled it.
    handled = r->OnAnimationEvent(e) || handled;
  }
  if (!handled)
    Log::Warning("animation event '" + e.functionName + "' on '" + gameObject().name() + "' has no receiver");
}

// Runs the events in the span after from and up to to, so that one lying on the border of two
// steps runs once; first also includes from itself. Time running backwards runs none. Times are
// unwrapped: with a looping clip of 0.5 seconds, a step from 0.4 to 1.1 looks at loops 0 to 2, and
// an event at 0.2 falls due at 0.2, 0.7 and 1.2, of which only 0.7 is inside.
void Animator::RunEvents(const AnimatorState& s, float from, float to, bool first) {
  if (to < from) return;
  // Held here so that the clip's event list outlives a receiver that swaps the controller.
  const AnimationClipPtr clip = ClipOf(s);
  if (s.events.empty() && (!clip || clip->events.empty())) return;
  const float len = StateLength(s);
  const auto run = [&](const std::vector<AnimationEvent>& events, bool loops) {
    const int k0 = loops ? static_cast<int>(std::floor(from / len)) : 0;
    const int k1 = loops ? std::min(static_cast<int>(std::floor(to / len)), k0 + kMaxLoopsPerStep) : 0;
    for (int k = k0; k <= k1; ++k)
      for (const AnimationEvent& e : events) {
        const float at = static_cast<float>(k) * len + e.time;
        if ((at > from || (first && at >= from)) && at <= to) {
          Dispatch(e);
          if (!IsAlive()) return;
        }
      }
  };
  if (clip) run(clip->events, clip->loop);
  // The state's own events repeat with the clip's loop; in a state without a clip they run in a
  // single pass.
  if (IsAlive()) run(s.events, clip && clip->loop);
}

template <class F>
bool Animator::ForBehaviours(int layer, int state, F&& hook) {
  // Calls the hook on the behaviours of one state, all with the same info taken beforehand. False
  // means a hook made the animator unusable, and the caller must return at once without touching
  // the layer.
  LayerState& l = layers_[static_cast<std::size_t>(layer)];
  if (state < 0 || state >= static_cast<int>(l.behaviours.size())) return true;
  if (l.behaviours[static_cast<std::size_t>(state)].empty()) return true;
  const AnimatorStateInfo info = InfoOf(layer, state, state == l.current ? l.time : l.nextTime);
  for (auto& b : l.behaviours[static_cast<std::size_t>(state)]) {
    hook(*b, info);
    if (!Usable()) return false;
  }
  return true;
}

bool Animator::Usable() const { return IsAlive() && runtime_ && !layers_.empty(); }

// Runs one layer for dt seconds, already scaled by the animator's speed. The order is enter hooks,
// times and events, end of a running transition, search for a new one, update hooks. False means
// the animator is no longer usable and Step must stop.
bool Animator::StepLayer(int li, float dt) {
  const AnimatorLayer& def = *LayerDef(li);
  if (def.states.empty()) return true;
  LayerState& l = layers_[static_cast<std::size_t>(li)];
  const auto stateAt = [&](int i) -> const AnimatorState& { return def.states[static_cast<std::size_t>(i)]; };

  bool firstCurrent = false;
  // Holds after Play: the enter hooks run late, here, and firstCurrent lets events lying exactly
  // on the start time run.
  if (!l.entered) {
    l.entered = true;
    firstCurrent = true;
    if (!ForBehaviours(li, l.current,
                       [&](StateMachineBehaviour& b, const AnimatorStateInfo& i) { b.OnStateEnter(*this, i, li); }))
      return false;
  }

  // Advance the times and run the events crossed.
  const float from = l.time;
  l.time += dt * StateSpeed(stateAt(l.current));
  RunEvents(stateAt(l.current), from, l.time, firstCurrent);
  if (!Usable()) return false;
  if (l.next >= 0) {
    const float nfrom = l.nextTime;
    l.nextTime += dt * StateSpeed(stateAt(l.next));
    // A next state still at time 0 is on its first step, so its events at 0 are included.
    RunEvents(stateAt(l.next), nfrom, l.nextTime, nfrom == 0.f);
    if (!Usable()) return false;
    // The blend follows the animator's time, not the states' speeds. With a duration of 0.25 and
    // steps of 0.1 it goes 0.4, 0.8, 1 and ends on the third step.
    l.blend = l.blendDuration > 0 ? std::min(1.f, l.blend + dt / l.blendDuration) : 1.f;
    if (l.blend >= 1.f) {
      const int old = l.current;
      // The exit hooks come before current changes, so that they are told the old state's time.
      if (!ForBehaviours(li, old,
                         [&](StateMachineBehaviour& b, const AnimatorStateInfo& i) { b.OnStateExit(*this, i, li); }))
        return false;
      // The incoming state keeps the time it has played while blending. Its enter hooks ran when
      // the transition began and are not repeated.
      l.current = l.next;
      l.time = l.nextTime;
      l.next = -1;
      l.blend = 0;
    }
  }

  // The first transition that holds: any-state ones first, then those of the current state.
  const bool idle = l.idleParams == paramsChanges_ && l.idleState == l.current &&
                    l.idleTransitions == def.transitions.size() && !firstCurrent;
  // A running transition cannot be interrupted, as no search happens until it ends. An idle layer
  // skips the search because the last one found nothing and the parameters, state and transition
  // count are unchanged.
  if (l.next < 0 && !idle) {
    const float normalized = l.time / StateLength(stateAt(l.current));
    const auto& conditions = LayerConditions(li);
    const AnimatorTransition* taken = nullptr;
    std::size_t takenIndex = 0;
    bool timed = false;  // a transition looked at waits for an exit time
    for (int pass = 0; pass < 2 && !taken; ++pass)
      for (std::size_t k = 0; k < def.transitions.size(); ++k) {
        const AnimatorTransition& t = def.transitions[k];
        const bool any = t.from == AnimatorTransition::kAnyState;
        if (pass == 0 ? !any : (any || t.from != l.current)) continue;
        // An any-state transition without conditions would fire at each search, so it is ignored.
        if (any && (t.conditions.empty() || (!t.canTransitionToSelf && t.to == l.current))) continue;
        // Noted before the exit time is tested, since such a transition may come to hold by time
        // alone and the layer must not go idle.
        timed = timed || t.hasExitTime;
        // Loops are counted, so an exit time of 0.75 also lets a state at 1.2 leave; it does not
        // wait for 0.75 of the current loop.
        if (t.hasExitTime && normalized < t.exitTime) continue;
        // A transition with neither conditions nor exit time waits one step, so that a state just
        // started is shown before it is left.
        if (!t.hasExitTime && t.conditions.empty() && !any && firstCurrent) continue;
        if (!ConditionsHold(t, conditions[k])) continue;
        taken = &t;
        takenIndex = k;
        break;
      }
    // The first step is not remembered as idle, because a transition held back only for that step
    // may be taken in the next.
    if (!taken && !timed && !firstCurrent) {
      l.idleParams = paramsChanges_;
      l.idleState = l.current;
      l.idleTransitions = def.transitions.size();
    }
    if (taken) {
      // Done before the hooks, so a trigger set again by a hook stays set for a later transition.
      ConsumeTriggers(conditions[takenIndex]);
      // Copied because the hooks below may replace the controller that owns the transition;
      // nothing is read through taken after them.
      const int target = taken->to;
      // With a duration both states play on together: the target is entered now, and the old state
      // is exited when the blend reaches 1. Without one, exit and enter follow each other here and
      // the target starts at 0.
      if (taken->duration > 0) {
        l.next = target;
        l.nextTime = 0;
        l.blend = 0;
        l.blendDuration = taken->duration;
        if (!ForBehaviours(li, target,
                           [&](StateMachineBehaviour& b, const AnimatorStateInfo& i) { b.OnStateEnter(*this, i, li); }))
          return false;
      } else {
        if (!ForBehaviours(li, l.current,
                           [&](StateMachineBehaviour& b, const AnimatorStateInfo& i) { b.OnStateExit(*this, i, li); }))
          return false;
        l.current = target;
        l.time = 0;
        if (!ForBehaviours(li, target,
                           [&](StateMachineBehaviour& b, const AnimatorStateInfo& i) { b.OnStateEnter(*this, i, li); }))
          return false;
      }
    }
  }

  if (!ForBehaviours(li, l.current,
                     [&](StateMachineBehaviour& b, const AnimatorStateInfo& i) { b.OnStateUpdate(*this, i, li); }))
    return false;
  // During a transition both states are updated, the outgoing one first.
  if (l.next >= 0 && !ForBehaviours(li, l.next, [&](StateMachineBehaviour& b, const AnimatorStateInfo& i) {
        b.OnStateUpdate(*this, i, li);
      }))
    return false;
  return true;
}

void Animator::PlanPose(std::vector<AnimationClipPtr> clips) {
  pose_ = PosePlan{};
  // Stored first, because the slots point at strings inside the clips and this list keeps them
  // alive.
  pose_.clips = std::move(clips);
  const auto byName = [](const PoseSlot& a, const PoseSlot& b) {
    return std::tie(*a.path, *a.property) < std::tie(*b.path, *b.property);
  };
  const auto sameName = [](const PoseSlot& a, const PoseSlot& b) {
    return *a.path == *b.path && *a.property == *b.property;
  };
  for (const AnimationClipPtr& c : pose_.clips) {
    if (!c) continue;
    for (const auto& curve : c->curves)
      pose_.floats.push_back({&curve.path, &curve.property, AnimationProperties::ParseFloat(curve.property)});
    for (const auto& d : c->discrete)
      if (!d.keys.empty()) pose_.discretes.push_back({&d.path, &d.property, {}});
  }
  using Part = AnimationProperties::FloatTarget::Part;
  // Skipping a repeated write relies on the stamp of the object's own transform, which says
  // nothing of children, sprites or registered properties. Hence only position and scale on the
  // object itself qualify.
  pose_.repeatable =
      pose_.discretes.empty() && std::all_of(pose_.floats.begin(), pose_.floats.end(), [](const PoseSlot& f) {
        const Part part = f.target.part;
        return f.path->empty() && (part == Part::LocalPosition || part == Part::LocalScale);
      });
  // Zero stands for no pose shown yet, which forces the next one to be written.
  shownStamp_ = 0;
  for (auto* slots : {&pose_.floats, &pose_.discretes}) {
    // Sorting brings equal names together for the removal of duplicates, and the binary search in
    // slotOf needs the same order.
    std::stable_sort(slots->begin(), slots->end(), byName);
    slots->erase(std::unique(slots->begin(), slots->end(), sameName), slots->end());
  }
  const auto slotOf = [&](const std::vector<PoseSlot>& slots, const std::string& path, const std::string& property) {
    const PoseSlot key{&path, &property, {}};
    return static_cast<int>(std::lower_bound(slots.begin(), slots.end(), key, byName) - slots.begin());
  };
  for (const AnimationClipPtr& c : pose_.clips) {
    // Added for null clips too, so that the lists keep the positions of pose_.clips.
    auto& curves = pose_.curveSlots.emplace_back();
    auto& discretes = pose_.discreteSlots.emplace_back();
    if (!c) continue;
    for (const auto& curve : c->curves) curves.push_back(slotOf(pose_.floats, curve.path, curve.property));
    // A binding without keys has no value to give; it gets no slot, and -1 makes ApplyPose pass
    // over it.
    for (const auto& d : c->discrete)
      discretes.push_back(d.keys.empty() ? -1 : slotOf(pose_.discretes, d.path, d.property));
  }
}

void Animator::ApplyPose() {
  // Later layers override earlier ones; inside a layer a transition blends the two states.
  showing_.clear();
  for (int li = 0; li < layerCount(); ++li) {
    const AnimatorLayer& def = *LayerDef(li);
    const LayerState& l = layers_[static_cast<std::size_t>(li)];
    const bool any = !def.states.empty();
    showing_.push_back(any ? ClipOf(def.states[static_cast<std::size_t>(l.current)]) : nullptr);
    showing_.push_back(any && l.next >= 0 ? ClipOf(def.states[static_cast<std::size_t>(l.next)]) : nullptr);
  }
  bool planned = showing_ == pose_.clips;
  // The same clip pointers are not enough: if a clip has gained or lost bindings in place, the
  // slot lists no longer match it and the plan is made again.
  for (std::size_t k = 0; planned && k < showing_.size(); ++k)
    planned = !showing_[k] || (showing_[k]->curves.size() == pose_.curveSlots[k].size() &&
                               showing_[k]->discrete.size() == pose_.discreteSlots[k].size());
  if (!planned) PlanPose(showing_);

  // The times and blends the pose follows from: the very same ones as last frame, on an object
  // nobody has touched since, would write what it holds.
  poseInputs_.clear();
  for (int li = 0; li < layerCount(); ++li) {
    const LayerState& l = layers_[static_cast<std::size_t>(li)];
    for (int which = 0; which < 2; ++which) {
      const std::size_t k = static_cast<std::size_t>(li) * 2 + static_cast<std::size_t>(which);
      if (const AnimationClip* c = pose_.clips[k].get()) {
        // A current state adds one number and a next state two, its time and the blend; the
        // evaluation below reads them back in this same order.
        poseInputs_.push_back(c->ClipTime(which == 0 ? l.time : l.nextTime));
        if (which == 1) poseInputs_.push_back(l.blend);
      }
    }
  }
  // Bit for bit; empty lists may hold no storage at all, which memcmp must not be given.
  const bool sameInputs = poseInputs_.size() == shownInputs_.size() &&
                          (poseInputs_.empty() || std::memcmp(poseInputs_.data(), shownInputs_.data(),
                                                              poseInputs_.size() * sizeof(float)) == 0);
  if (pose_.repeatable && sameInputs && shownStamp_ != 0 && shownStamp_ == transform().OwnChangeStamp()) return;

  // poseSet_ records which slots already have a value, as a 0 in poseFloats_ could be a real one.
  poseFloats_.assign(pose_.floats.size(), 0.f);
  poseSet_.assign(pose_.floats.size(), 0);
  poseDiscretes_.assign(pose_.discretes.size(), nullptr);
  std::size_t input = 0;
  for (int li = 0; li < layerCount(); ++li) {
    const LayerState& l = layers_[static_cast<std::size_t>(li)];
    for (int which = 0; which < 2; ++which) {
      const std::size_t k = static_cast<std::size_t>(li) * 2 + static_cast<std::size_t>(which);
      const AnimationClip* c = pose_.clips[k].get();
      if (!c) continue;
      const float t = poseInputs_[input];
      input += which == 0 ? 1 : 2;
      for (std::size_t i = 0; i < c->curves.size(); ++i) {
        const std::size_t slot = static_cast<std::size_t>(pose_.curveSlots[k][i]);
        const float value = c->curves[i].curve.Evaluate(t);
        float& held = poseFloats_[slot];
        // A current state replaces what earlier layers left; a next state blends from the held
        // value, so 1 towards 2 at 0.25 gives 1.25. If no clip has set the slot before, the next
        // state's value counts in full from the start.
        held = which == 1 && poseSet_[slot] ? held + (value - held) * l.blend : value;
        poseSet_[slot] = 1;
      }
      // Discrete values cannot be blended, so the next state's take over as soon as the transition
      // begins.
      for (std::size_t i = 0; i < c->discrete.size(); ++i)
        if (const int slot = pose_.discreteSlots[k][i]; slot >= 0)
          poseDiscretes_[static_cast<std::size_t>(slot)] = &c->discrete[i].ValueAt(t);
    }
  }
  GameObject& root = gameObject();
  // Paths are resolved afresh for each write, so a child that is missing now is passed over and
  // one that appears later is picked up.
  for (std::size_t i = 0; i < pose_.floats.size(); ++i)
    if (GameObject* go = ResolveAnimationPath(root, *pose_.floats[i].path))
      AnimationProperties::SetFloat(*go, pose_.floats[i].target, poseFloats_[i]);
  for (std::size_t i = 0; i < pose_.discretes.size(); ++i)
    if (GameObject* go = ResolveAnimationPath(root, *pose_.discretes[i].path))
      AnimationProperties::SetDiscrete(*go, *pose_.discretes[i].property, *poseDiscretes_[i]);
  shownInputs_.swap(poseInputs_);
  // Taken after the writes, since they may change the stamp themselves; a later difference then
  // means that something else moved the object.
  shownStamp_ = IsAlive() ? transform().OwnChangeStamp() : 0;
}

// At speed 0 the times stand still, but hooks, conditions and the pose are still worked through.
void Animator::Step(float dt) {
  if (!Usable()) return;
  const float scaled = dt * speed;
  for (int li = 0; li < layerCount(); ++li)
    if (!StepLayer(li, scaled)) return;
  if (Usable()) ApplyPose();
}

// --- system ----------------------------------------------------------------------------------

void AnimatorSystem::Add(Animator* animator) {
  // An animator listed twice would be stepped twice in a frame.
  for (const auto& a : animators_)
    if (a.raw() == animator) return;
  animators_.emplace_back(animator);
}

void AnimatorSystem::Remove(const Animator* animator) {
  std::erase_if(animators_, [animator](const Ref<Animator>& a) { return a.raw() == animator; });
}

void AnimatorSystem::FrameUpdate() {
  std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
  // Those that join while this runs start next frame.
  stepping_.assign(animators_.begin(), animators_.end());
  for (const Ref<Animator>& ref : stepping_) {
    Animator* a = ref.get();
    // Checked again for each one, as an animator stepped earlier in this loop may have destroyed
    // or disabled it.
    if (!a || !a->isActiveAndEnabled()) continue;
    const float dt = a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Engine::Guarded(a, [a, dt] { a->Step(dt); });
  }
  stepping_.clear();
}

}  // namespace engine
