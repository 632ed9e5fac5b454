#pragma once
// A list of menu buttons: staggered entrance animations and, as a toggle group, exactly one
// selected member. EnterAnimatorList plays the same staggered entrance on plain state machines.
#include <vector>

#include "engine/anim/Animator.h"
#include "src/ui/ODButton.h"

namespace KW {

class ODButtonList : public MirafuBehaviour {
 public:
  std::vector<engine::Ref<ODButton>> list;
  bool isToggle = false;
  std::int32_t defaultToggleId = -1;
  bool enterOnAwake = false;
  float delayEnterSec = 0;
  float delayForEachSec = 0.05f;

  // The member at `id` (or `select`) is selected and every other member unselected.
  void Toggle(int id);
  void Toggle(const ODButton* select);
  void Toggle_LongHold(const ODButton* select);
  void Toggle_AnimOnly(int id);
  void Untoggle();
  void StartEnter();
  void DelayEnter();
  // Every ODButton on this object and its active descendants, in hierarchy order.
  void AddChildren();

  void OnEnable() override;
};

class EnterAnimatorList : public MirafuBehaviour {
 public:
  std::vector<engine::Ref<engine::Animator>> list;
  bool enterOnAwake = false;
  float delayEnterSec = 0;
  float delayForEachSec = 0.05f;

  void StartEnter();
  void DelayEnter();
  void AddChildren();

  void Awake() override { StartEnter(); }
};

}  // namespace KW
