/*
 * Turns pointer events into sounds, animator triggers and selections. A press may start the
 * long-hold timer and a release cancels it; a click goes through OnClick either to the owning
 * toggle list, which calls Select or Unselect on its members, or straight to Select.
 * buttonInteractable gates the pointer handlers, and lockInteractable makes SetButtonInteractable
 * ignore changes to it. isToggleON is read here but written by the list.
 */
#include "src/ui/ODButton.h"

#include <memory>

#include "engine/anim/AnimatorController.h"
#include "src/framework/log/Assert.h"
#include "src/ui/ODButtonList.h"

namespace KW {

const ODButton::Params& ODButton::P() {
  static const Params params = [] {
    auto h = [](const char* name) { return engine::Animator::StringToHash(name); };
    // The initialisers are positional, so they must stay in the order of the Params fields.
    Params p{h("Enter"),
             h("Exit"),
             h("Toggled"),
             h("Untoggled"),
             h("PointerClick"),
             h("PointerLongHold"),
             h("PointerCancel"),
             h("PointerDown"),
             h("PointerEnter"),
             h("ON_Enable"),
             h("OFF_Disable"),
             h("Multi_Enter_Exit"),
             {}};
    p.pointerGroup = {p.PointerClick, p.PointerLongHold, p.PointerCancel, p.PointerDown, p.PointerEnter};
    return p;
  }();
  return params;
}

// Returns a copy, so a running selection keeps its settings even if its own actions change the
// holder. Without a holder the defaults apply: not repeatable, no long hold, nothing to run.
ButtonInfo ODButton::info() const { return _ButtonInfoHolder ? _ButtonInfoHolder->info : ButtonInfo{}; }

bool ODButton::canToggleAnim() const { return owner && owner->isToggle; }

void ODButton::SetButtonInteractable(bool value) {
  if (lockInteractable || value == buttonInteractable) return;
  buttonInteractable = value;
  if (value) {
    SetTrigger(P().ON_Enable);
  } else {
    SetTrigger(P().OFF_Disable);
    CancelLongHold();
  }
}

void ODButton::Enter() {
  TrySetOverride();
  PlaySE(SE::Key::ButtonEnterSE);
  SetTrigger(P().Enter);
}

void ODButton::Exit() {
  PlaySE(SE::Key::ButtonExitSE);
  SetTrigger(P().Exit);
}

// Writes the fields directly because SetButtonInteractable does nothing once the lock is set.
// EnableRoutine then fires OFF_Disable.
void ODButton::Lock() {
  lockInteractable = true;
  buttonInteractable = false;
  EnableRoutine();
}

// Lifts the lock just long enough for SetButtonInteractable to pass. With the lock back on, even a
// non-repeatable Select leaves the button interactable, until EnableRoutine next disables it.
void ODButton::Unlock() {
  if (!lockInteractable) return;
  lockInteractable = false;
  SetButtonInteractable(true);
  lockInteractable = true;
}

void ODButton::ForciblyUnlock() {
  if (!lockInteractable) return;
  lockInteractable = false;
  SetButtonInteractable(true);
}

void ODButton::Toggle_選択して他を非選択にする() {
  TrySetOwner();
  if (owner) {
    owner->Toggle(this);
  } else {
    Assert::UnReachable("Toggleには親に ODButtonList が必要です。");
  }
}

void ODButton::TrySetOwner() {
  if (owner) return;
  for (engine::Transform* t = &transform(); t; t = t->parent())
    if (auto* list = t->gameObject().GetComponent<ODButtonList>()) {
      owner = list;
      return;
    }
}

void ODButton::Select() {
  const ButtonInfo i = info();
  if (canToggleAnim()) {
    // An opposite trigger that is still pending could otherwise fire after this one.
    ResetTrigger(P().Untoggled);
    SetTrigger(P().Toggled);
  }
  PointerTrigger(P().PointerClick);
  // Set before the actions run, so an action that changes this button's state has the last word. A
  // non-repeatable button is disabled here, and Unselect enables it again.
  SetButtonInteractable(i.repeatable);
  i.activator.Execute(true);
  i.OnExecute.Invoke();
}

void ODButton::Select_LongHold() {
  const ButtonInfo i = info();
  PointerTrigger(P().PointerLongHold);
  SetButtonInteractable(i.repeatable);
  i.OnLongHold.Invoke();
}

void ODButton::Select_InSelect() {
  const ButtonInfo i = info();
  PointerTrigger(P().PointerClick);
  SetButtonInteractable(i.repeatable);
  i.OnSelectInSelect.Invoke();
}

void ODButton::Select_AnimOnly() {
  if (canToggleAnim()) {
    ResetTrigger(P().Untoggled);
    SetTrigger(P().Toggled);
  }
  PointerTrigger(P().PointerClick);
}

// The list also calls this on members that were not selected, so the activator's false side must
// bear being run repeatedly.
void ODButton::Unselect() {
  const ButtonInfo i = info();
  if (canToggleAnim()) {
    ResetTrigger(P().Toggled);
    SetTrigger(P().Untoggled);
  }
  PointerTrigger(P().PointerCancel);
  SetButtonInteractable(true);
  i.activator.Execute(false);
}

// Clears the whole group first, so at most one pointer trigger is left pending.
void ODButton::PointerTrigger(int key) {
  for (int id : P().pointerGroup) ResetTrigger(id);
  SetTrigger(key);
}

void ODButton::CancelLongHold() {
  if (longHold) StopRoutine(longHold);
  longHold = {};
}

void ODButton::OnPointerEnter(engine::ui::PointerEventData& eventData) {
  if (!buttonInteractable || isToggleON) return;
  if (eventData.pointerPress.get() == &gameObject()) {
    // The pointer comes back while still pressed on this button: it is pressed again.
    OnPointerDown(eventData);
    return;
  }
  PlaySE(SE::Key::PointerEnterSE);
  PointerTrigger(P().PointerEnter);
}

void ODButton::OnPointerDown(engine::ui::PointerEventData& /*eventData*/) {
  if (!buttonInteractable) return;
  const ButtonInfo i = info();
  if (isToggleON && !i.canClickInSelect) return;
  PlaySE(SE::Key::PointerDownSE);
  PointerTrigger(P().PointerDown);
  // Leaving the button does not stop the timer, so a pointer that returns while pressed may find
  // it running and must not start a second one.
  if (i.isLongHold && !longHold) StartLongHold();
}

void ODButton::OnPointerUp(engine::ui::PointerEventData& /*eventData*/) {
  if (buttonInteractable) PointerTrigger(isToggleON ? P().PointerClick : P().PointerCancel);
  CancelLongHold();
}

void ODButton::OnPointerClick(engine::ui::PointerEventData& /*eventData*/) {
  if (!buttonInteractable) return;
  if (isToggleON) {
    if (info().canClickInSelect) Select_InSelect();
    return;
  }
  // On a long-hold button the click counts only once the timer is gone, so OnPointerUp has to
  // arrive first.
  if (!longHold) OnClick();
}

void ODButton::OnPointerExit(engine::ui::PointerEventData& /*eventData*/) {
  if (!buttonInteractable || isToggleON) return;
  PlaySE(SE::Key::PointerExitSE);
  PointerTrigger(P().PointerCancel);
}

void ODButton::OnClick() {
  PlaySE(SE::Key::ButtonPushSE);
  if (owner && owner->isToggle) {
    owner->Toggle(this);
  } else {
    Select();
  }
}

void ODButton::Awake() { TrySetOverride(); }

void ODButton::OnEnable() { EnableRoutine(); }

void ODButton::PlaySE(SE::Key key) const {
  if (baseSE) {
    baseSE->Play(key, OverrideSE());
  } else {
    OverrideSE().Convert(key).Play(false);
  }
}

void ODButton::SetTrigger(int id) {
  if (engine::Animator* a = _Animator.get(); a && a->hasController()) a->SetTrigger(id);
}

void ODButton::ResetTrigger(int id) {
  if (engine::Animator* a = _Animator.get(); a && a->hasController()) a->ResetTrigger(id);
}

void ODButton::EnableRoutine() {
  const float s = baseAnim ? baseAnim->Anim.animEnterExitSec : animEnterExitSec;
  // The parameter is a speed: 0.05 seconds gives 20, 0.3 gives about 3.3. A time of zero or less
  // is skipped, which avoids the division and leaves the parameter unchanged.
  if (engine::Animator* a = _Animator.get(); a && a->hasController() && s > 0)
    a->SetFloat(P().Multi_Enter_Exit, 1.f / s);
  if (lockInteractable) {
    buttonInteractable = false;
    SetTrigger(P().OFF_Disable);
  }
  if (!owner && baseAnim && baseAnim->Anim.hasEterAnim) Enter();
}

void ODButton::TrySetOverride() {
  if (hasOverrided) return;
  // Set before the checks, so a call that replaces nothing also counts and later calls return at
  // once.
  hasOverrided = true;
  engine::Animator* a = _Animator.get();
  if (!baseAnim || baseAnim->Anim.isNoOverride || !a || !a->hasController()) return;
  auto over = std::make_shared<engine::AnimatorOverrideController>(a->runtimeAnimatorController());
  for (const auto& [stateClip, clip] : baseAnim->Anim.animatorInfo.Named())
    if (clip) over->Set(stateClip, clip);
  a->SetRuntimeController(over);
}

void ODButton::StartLongHold() { longHold = StartRoutine(ErLongHold()); }

engine::Routine ODButton::ErLongHold() {
  co_await engine::WaitSeconds(ButtonInfo::longHoldSec);
  // Cleared before acting: a selection that disables the button calls CancelLongHold, which would
  // otherwise stop this very routine while it runs.
  longHold = {};
  // Lock clears buttonInteractable without cancelling the timer, so the state is checked again.
  if (!buttonInteractable) co_return;
  if (owner && owner->isToggle) {
    owner->Toggle_LongHold(this);
  } else {
    Select_LongHold();
  }
}

}  // namespace KW
