#pragma once
// The animation state machine component. Once a frame, after the tweens, it advances each
// layer's current state (and the state it blends into), runs the timed events crossed (on
// every component of its object that receives animation events), takes the first transition
// whose conditions hold (consuming its triggers), runs the states' behaviours, and shows the
// clips on its object (blended during a transition). Triggers stay set until a transition
// consumes them or they are reset. Re-enabling it starts every layer again from its default
// state (parameters keep their values) unless keepAnimatorStateOnDisable is set.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace engine {

struct AnimatorStateInfo {
  std::string name;
  std::string tag;
  std::string layerName;
  int shortNameHash = 0;
  int fullPathHash = 0;  // hash of "Layer.State"
  int tagHash = 0;
  float normalizedTime = 0;  // whole part: loops done
  float length = 0;
  float speed = 1;
  float speedMultiplier = 1;
  bool loop = false;
  bool IsName(std::string_view n) const { return n == name || n == layerName + "." + name; }
  bool IsTag(std::string_view t) const { return t == tag; }
};

struct AnimatorClipInfo {
  AnimationClipPtr clip;
  float weight = 0;
};

// Components that take animation events (clip and state events) implement this; the event's
// function name says what to do. Return true when the event was yours.
class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  virtual bool OnAnimationEvent(const AnimationEvent& event) = 0;
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }
  ~Animator() override;

  void SetController(std::shared_ptr<const AnimatorController> controller);
  void SetRuntimeController(std::shared_ptr<const RuntimeAnimatorController> controller);
  const std::shared_ptr<const RuntimeAnimatorController>& runtimeAnimatorController() const { return runtime_; }
  bool hasController() const { return static_cast<bool>(runtime_); }

  float speed = 1.f;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  bool keepAnimatorStateOnDisable = false;

  // Parameters by name or by hash (AnimatorStringToHash). Unknown names or a wrong type log a
  // warning and change nothing (reads give the type's zero).
  static int StringToHash(std::string_view name) { return AnimatorStringToHash(name); }
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name), name); }
  void SetTrigger(int id) { SetTrigger(id, {}); }
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name), name); }
  void ResetTrigger(int id) { ResetTrigger(id, {}); }
  void SetBool(std::string_view name, bool v) { SetBool(StringToHash(name), v, name); }
  void SetBool(int id, bool v) { SetBool(id, v, {}); }
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name), name); }
  bool GetBool(int id) const { return GetBool(id, {}); }
  void SetFloat(std::string_view name, float v) { SetFloat(StringToHash(name), v, name); }
  void SetFloat(int id, float v) { SetFloat(id, v, {}); }
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name), name); }
  float GetFloat(int id) const { return GetFloat(id, {}); }
  void SetInteger(std::string_view name, int v) { SetInteger(StringToHash(name), v, name); }
  void SetInteger(int id, int v) { SetInteger(id, v, {}); }
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name), name); }
  int GetInteger(int id) const { return GetInteger(id, {}); }
  bool HasParameter(std::string_view name) const;
  // A trigger or bool that is set (false for other types and unknown names).
  bool IsParameterSet(std::string_view name) const;

  // States.
  int layerCount() const { return static_cast<int>(layers_.size()); }
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;  // empty when no transition
  bool IsInTransition(int layer) const;
  std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;
  std::vector<AnimatorClipInfo> GetNextAnimatorClipInfo(int layer) const;  // empty when no transition
  // Jumps to a state (its enter behaviours run at the next step); false when there is none.
  bool Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.f);
  // Every layer back to its default state; parameters back to their defaults too.
  void Rebind();

  // One step of `dt` seconds (the frame loop calls it; tests may too).
  void Step(float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Param {
    AnimatorParameter def;
    float f = 0;
    int i = 0;
    bool b = false;
  };
  struct LayerState {
    int current = 0;
    float time = 0;  // seconds into the current state
    bool entered = false;
    int next = -1;  // the state being blended in
    float nextTime = 0;
    float blend = 0, blendDuration = 0;
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours;  // per state
    // The last search for a transition found none, in this state, with the parameters as of
    // this change count (0: no such search), over this many transitions, and none of those it
    // looked at waits for an exit time: until one of these changes it finds none again.
    std::uint64_t idleParams = 0;
    int idleState = -1;
    std::size_t idleTransitions = 0;
  };

  void Build();
  void ResetLayers();
  Param* FindParam(int id, std::string_view name, AnimatorParameterType type, const char* what);
  const Param* FindParam(int id, std::string_view name, AnimatorParameterType type, const char* what) const;
  void SetTrigger(int id, std::string_view name);
  void ResetTrigger(int id, std::string_view name);
  void SetBool(int id, bool v, std::string_view name);
  bool GetBool(int id, std::string_view name) const;
  void SetFloat(int id, float v, std::string_view name);
  float GetFloat(int id, std::string_view name) const;
  void SetInteger(int id, int v, std::string_view name);
  int GetInteger(int id, std::string_view name) const;

  const AnimatorLayer* LayerDef(int layer) const;
  AnimationClipPtr ClipOf(const AnimatorState& s) const;
  float StateLength(const AnimatorState& s) const;
  float StateSpeed(const AnimatorState& s) const;
  AnimatorStateInfo InfoOf(int layer, int state, float time) const;
  struct ConditionParam;
  bool ConditionsHold(const AnimatorTransition& t, const std::vector<ConditionParam>& params) const;
  void ConsumeTriggers(const std::vector<ConditionParam>& params);
  void RunEvents(const AnimatorState& s, float from, float to, bool first);
  void Dispatch(const AnimationEvent& e);
  // Runs a behaviour hook on every behaviour of a state; false when the animator went away.
  template <class F>
  bool ForBehaviours(int layer, int state, F&& hook);
  bool StepLayer(int layerIndex, float dt);
  void ApplyPose();
  bool Usable() const;

  // A condition's parameter, looked up once: its name's hash and the parameter it reads (the
  // last of that name; -1 for none).
  struct ConditionParam {
    int hash = 0;
    int param = -1;
  };
  // Per transition of the layer, per condition.
  const std::vector<std::vector<ConditionParam>>& LayerConditions(int layer) const;
  void IndexConditions() const;

  // What the showing clips write, worked out when they change: one slot per (path, property)
  // in name order, the order they are set in, and for each clip the slot of each binding.
  struct PoseSlot {
    const std::string* path;
    const std::string* property;
    AnimationProperties::FloatTarget target;  // float slots only
  };
  struct PosePlan {
    std::vector<AnimationClipPtr> clips;  // each layer's current and next clip (null for none)
    std::vector<PoseSlot> floats, discretes;
    std::vector<std::vector<int>> curveSlots, discreteSlots;  // per clip, per binding (-1: no keys)
    // Writing the same pose again leaves the object as it is: only local positions and scales
    // of the object itself, nothing discrete.
    bool repeatable = false;
  };
  void PlanPose(std::vector<AnimationClipPtr> clips);

  std::shared_ptr<const RuntimeAnimatorController> runtime_;
  std::vector<Param> params_;
  std::uint64_t paramsChanges_ = 1;  // counts every write to a parameter
  std::vector<LayerState> layers_;
  bool registered_ = false;
  mutable std::vector<std::vector<std::vector<ConditionParam>>> conditionParams_;  // layer, transition
  PosePlan pose_;
  std::vector<AnimationClipPtr> showing_;  // the clips to show this frame (kept for its room)
  std::vector<float> poseFloats_;
  std::vector<char> poseSet_;
  std::vector<const std::string*> poseDiscretes_;
  // The clip times and blends the pose was worked out from, and the object's transform stamp
  // right after it was written (0: not written since the plan).
  std::vector<float> poseInputs_, shownInputs_;
  std::uint64_t shownStamp_ = 0;
};

// Steps every enabled animator once a frame, after the tweens.
class AnimatorSystem : public EngineSystem {
 public:
  int Order() const override { return 10; }
  void FrameUpdate() override;
  void Add(Animator* animator);
  void Remove(const Animator* animator);

 private:
  std::vector<Ref<Animator>> animators_;
  std::vector<Ref<Animator>> stepping_;  // this frame's animators (kept for its room)
};

}  // namespace engine
