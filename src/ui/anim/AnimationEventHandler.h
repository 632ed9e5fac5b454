#pragma once
// A relay of animation-clip events (OnStart, OnEnd, OnEvent with a text) to listeners, trigger
// and integer setters for the object's state machine, idle tests, and the same idle tests as
// free helpers on any state machine (AnimatorExtention).
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "src/framework/Bases.h"
#include "src/framework/time/EventList.h"

namespace KW {

class AnimationEventHandler : public MirafuBehaviour, public engine::AnimationEventReceiver {
 public:
  AnimationEventHandler();

  EventList<const std::string&> onStart, onEnd, onEvent;
  int triggerLength = 0;  // kept for the scenes that set it; nothing reads it
  engine::Ref<engine::Animator> animator;

  void Awake() override;

  void OnStart(const std::string& name) { onStart.Invoke(name); }
  void OnEnd(const std::string& name) { onEnd.Invoke(name); }
  void OnEvent(const std::string& name) { onEvent.Invoke(name); }
  // Clip events named OnStart, OnEnd and OnEvent arrive here with their text.
  bool OnAnimationEvent(const engine::AnimationEvent& event) override;

  // Only while the state machine exists and its object is active in the hierarchy.
  void SetTrigger(int index);
  void SetTrigger(std::string_view key);
  void SetInt(std::string_view key, int value);
  void SetInt(int id, int value);

  bool IsIdling() const { return IsIdling(0); }
  bool IsIdling(int layerIndex) const;
};

class AnimatorExtention {
 public:
  // True when missing or inactive; false during a transition; else whether the current state
  // is tagged or named "Idle".
  static bool IsIdling(const engine::Animator* animator, int layerIndex);
  // Also false while any of the named bool or trigger parameters is set.
  static bool IsIdling(const engine::Animator* animator, int layerIndex, const std::vector<std::string>& triggers);
  static bool IsIdling(const engine::Animator* animator, const std::vector<std::string>& triggers) {
    return IsIdling(animator, 0, triggers);
  }
  static bool IsIdling(const engine::Animator* animator, std::string_view trigger, int layerIndex);
};

}  // namespace KW
