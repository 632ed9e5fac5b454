#pragma once
// Animation state machines as data: parameters (float, int, bool, trigger), layers of states
// (name, tag, clip, speed, an optional float parameter as a speed multiplier, behaviours and
// timed events), and transitions with conditions, an optional exit time and a duration.
// A controller is shared by every Animator that uses it; each Animator keeps its own
// parameter values, current states and behaviour instances. An override controller plays a
// base controller with some of its clips replaced.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimationClip.h"

namespace engine {

class Animator;
struct AnimatorStateInfo;

// A behaviour on a state; each Animator gets its own instance of every behaviour.
class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  // When the state starts being played (at the start of a transition into it).
  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
  virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
  // When the state stops being played (at the end of a transition out of it).
  virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
};

using BehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

// Behaviours by type name, for controllers read from JSON: {"type": "KillMe", ...fields}.
class StateBehaviours {
 public:
  using JsonFactory = std::function<std::unique_ptr<StateMachineBehaviour>(const nlohmann::json& fields)>;
  static void Register(const std::string& type, JsonFactory factory);
  static bool Has(const std::string& type);
  static std::unique_ptr<StateMachineBehaviour> Make(const std::string& type, const nlohmann::json& fields);
};

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  int nameHash = 0;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  ConditionMode mode = ConditionMode::If;
  std::string parameter;
  float threshold = 0;
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;  // state index, or any state
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.f;             // normalised time of the source state
  float duration = 0.f;             // seconds of blending
  bool canTransitionToSelf = true;  // any-state transitions only
};

struct AnimatorState {
  std::string name;
  std::string tag;
  AnimationClipPtr clip;  // none: an empty state of 1 s
  float speed = 1.f;
  std::string speedParameter;  // a float parameter multiplying the speed ("" for none)
  std::vector<BehaviourFactory> behaviours;
  std::vector<AnimationEvent> events;  // calls at times (seconds) of the state

  template <class T, class... Args>
  AnimatorState& AddBehaviour(Args... args) {
    behaviours.push_back([args...] { return std::make_unique<T>(args...); });
    return *this;
  }
  AnimatorState& AddEvent(float time, std::string function, std::string parameter = {}) {
    events.push_back({time, std::move(function), std::move(parameter), 0.f, 0});
    return *this;
  }
};

struct AnimatorLayer {
  std::string name = "Base Layer";
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  int defaultState = 0;

  int FindState(std::string_view name) const;  // -1 when missing
};

class AnimatorController {
 public:
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;

  AnimatorController& AddParameter(const std::string& name, AnimatorParameterType type, float defaultValue = 0);
  AnimatorLayer& AddLayer(const std::string& name);
  // On layer 0 (made when missing).
  AnimatorState& AddState(const std::string& name, AnimationClipPtr clip = nullptr, const std::string& tag = {});
  AnimatorTransition& AddTransition(const std::string& from, const std::string& to,
                                    std::vector<AnimatorCondition> conditions = {});
  AnimatorTransition& AddAnyStateTransition(const std::string& to, std::vector<AnimatorCondition> conditions = {});
  const AnimatorParameter* FindParameter(int nameHash) const;
  // Every clip the states use, once each, in state order.
  std::vector<AnimationClipPtr> animationClips() const;

  // Reads a controller:
  //   { "parameters": [{"name": "Enter", "type": "trigger"}, {"name": "Speed", "type": "float", "default": 1}],
  //     "layers": [{ "name": "Base Layer", "default": "Idle",
  //       "states": [{"name": "Idle", "tag": "Idle", "clip": "anim--idle", "speed": 1,
  //                   "speedParameter": "Speed", "behaviours": [{"type": "KillMe"}],
  //                   "events": [{"time": 0.5, "function": "OnEvent", "string": "x"}]}],
  //       "transitions": [{"from": "Idle" or "Any", "to": "Hide", "duration": 0.1, "exitTime": 0.9,
  //                        "conditions": [{"parameter": "Enter", "mode": "if"}], "canTransitionToSelf": false}] }] }
  // Clips load by name; states name behaviours registered with StateBehaviours. False with a
  // message naming the bad entry.
  static bool FromJson(const nlohmann::json& json, AnimatorController& out, std::string& error);
  static std::shared_ptr<AnimatorController> Load(const std::string& name);

 private:
  AnimatorLayer& BaseLayer();
};

// What an Animator plays: a controller, or a base controller with clips overridden.
class RuntimeAnimatorController {
 public:
  virtual ~RuntimeAnimatorController() = default;
  virtual const AnimatorController& controller() const = 0;
  virtual AnimationClipPtr Resolve(const AnimationClipPtr& clip) const { return clip; }
};

class PlainController : public RuntimeAnimatorController {
 public:
  explicit PlainController(std::shared_ptr<const AnimatorController> c) : c_(std::move(c)) {}
  const AnimatorController& controller() const override { return *c_; }

 private:
  std::shared_ptr<const AnimatorController> c_;
};

class AnimatorOverrideController : public RuntimeAnimatorController {
 public:
  explicit AnimatorOverrideController(std::shared_ptr<const RuntimeAnimatorController> base);
  const AnimatorController& controller() const override { return base_->controller(); }
  const std::shared_ptr<const RuntimeAnimatorController>& runtimeAnimatorController() const { return base_; }
  AnimationClipPtr Resolve(const AnimationClipPtr& clip) const override;

  // Replaces `original` (a clip of the base) by `replacement`; none restores the original.
  void Set(const AnimationClipPtr& original, AnimationClipPtr replacement);
  // By the original clip's name; false when the base has no clip of that name.
  bool Set(const std::string& originalName, AnimationClipPtr replacement);
  void ApplyOverrides(const std::vector<std::pair<AnimationClipPtr, AnimationClipPtr>>& pairs);
  std::vector<std::pair<AnimationClipPtr, AnimationClipPtr>> GetOverrides() const;
  int overridesCount() const;

 private:
  std::shared_ptr<const RuntimeAnimatorController> base_;
  std::vector<std::pair<AnimationClipPtr, AnimationClipPtr>> overrides_;
};

// A stable hash of a parameter or state name (FNV-1a, 32 bits).
int AnimatorStringToHash(std::string_view name);

}  // namespace engine
