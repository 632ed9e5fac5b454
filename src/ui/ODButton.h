#pragma once
// The common library's menu button. It answers the UI pointer events (enter, exit, down, up,
// click) with a sound for each and a trigger of its animation state machine, supports a long
// hold, and runs the actions of its ButtonInfo when selected. Buttons under an ODButtonList can
// form a toggle group in which exactly one button is selected.
#include <array>

#include "engine/anim/Animator.h"
#include "engine/ui/EventData.h"
#include "src/ui/ButtonAssets.h"
#include "src/ui/ButtonInfo.h"

namespace KW {

class ODButtonList;

class ODButton : public MirafuBehaviour,
                 public engine::ui::IPointerClickHandler,
                 public engine::ui::IPointerDownHandler,
                 public engine::ui::IPointerUpHandler,
                 public engine::ui::IPointerEnterHandler,
                 public engine::ui::IPointerExitHandler {
 public:
  // Animation parameters, hashed once for the class.
  struct Params {
    int Enter, Exit, Toggled, Untoggled, PointerClick, PointerLongHold, PointerCancel, PointerDown, PointerEnter,
        ON_Enable, OFF_Disable, Multi_Enter_Exit;
    std::array<int, 5> pointerGroup;  // the five pointer triggers
  };
  static const Params& P();

  engine::Ref<ODButtonSESO> baseSE;
  engine::Ref<ODButtonSO> baseAnim;  // may be missing
  float animEnterExitSec = 0.3f;
  engine::Ref<engine::Animator> _Animator;
  engine::Ref<ButtonInfoHolder> _ButtonInfoHolder;
  bool lockInteractable = false;
  engine::Ref<ODButtonList> owner;
  bool isOverrideSE = false;
  SE overrideSE;
  bool hasOverrided = false;
  bool isToggleON = false;
  bool buttonInteractable = true;

  ButtonInfo info() const;
  SE OverrideSE() const { return isOverrideSE ? overrideSE : SE{}; }
  bool canToggleAnim() const;
  bool ButtonInteractable() const { return buttonInteractable; }
  void SetButtonInteractable(bool value);
  void SetEnable(bool flg) { SetButtonInteractable(flg); }
  bool longHoldPending() const { return static_cast<bool>(longHold); }

  void Enter();
  void Exit();
  void Lock();
  void Unlock();
  void ForciblyUnlock();
  void Toggle_選択して他を非選択にする();
  void TrySetOwner();
  void Select();
  void Select_LongHold();
  void Select_InSelect();
  void Select_AnimOnly();
  void Unselect();
  void PointerTrigger(int key);
  void CancelLongHold();

  void OnPointerClick(engine::ui::PointerEventData& eventData) override;
  void OnPointerDown(engine::ui::PointerEventData& eventData) override;
  void OnPointerUp(engine::ui::PointerEventData& eventData) override;
  void OnPointerEnter(engine::ui::PointerEventData& eventData) override;
  void OnPointerExit(engine::ui::PointerEventData& eventData) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override { CancelLongHold(); }

 protected:
  virtual void OnClick();

 private:
  void PlaySE(SE::Key key) const;
  void SetTrigger(int id);
  void ResetTrigger(int id);
  void EnableRoutine();
  void TrySetOverride();
  void StartLongHold();
  engine::Routine ErLongHold();

  engine::RoutineHandle longHold;
};

}  // namespace KW
