/*
 * Keeps three flags, interactable, hovered and pressed, and ends each change to them in Refresh,
 * which turns them into one tint.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

void Button::SetInteractable(bool on) {
  interactable_ = on;
  if (!on) pressed_ = false;
  Refresh();
}

void Button::OnPointerEnter(PointerEventData&) {
  hovered_ = true;
  Refresh();
}

void Button::OnPointerExit(PointerEventData&) {
  hovered_ = false;
  Refresh();
}

void Button::OnPointerDown(PointerEventData&) {
  if (!interactable_) return;
  pressed_ = true;
  Refresh();
}

void Button::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  Refresh();
}

void Button::OnPointerClick(PointerEventData&) {
  if (interactable_ && isActiveAndEnabled()) onClick.Invoke();
}

void Button::OnDisable() {
  hovered_ = pressed_ = false;
  Refresh();
}

void Button::Refresh() {
  Graphic* g = targetGraphic ? targetGraphic.get() : GetComponent<Graphic>();
  if (!g) return;
  // Disabled wins over pressed, and pressed over hovered. A held press dragged off shows the
  // normal colour, and the pressed one again on return, because leaving does not clear pressed_.
  Color c = colors.normalColor;
  if (!interactable_) c = colors.disabledColor;
  else if (pressed_ && hovered_) c = colors.pressedColor;
  else if (hovered_) c = colors.highlightedColor;
  g->SetStateTint(c);
}

}  // namespace engine::ui
