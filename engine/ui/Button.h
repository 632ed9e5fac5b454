#pragma once
// A plain push button: raises onClick when a press on it is released over it, and tints its
// target graphic for the hovered, pressed and disabled states.
#include "engine/core/Component.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Button : public Component,
               public IPointerEnterHandler,
               public IPointerExitHandler,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
 public:
  UiEvent<> onClick;
  Ref<Graphic> targetGraphic;  // none: the graphic on the button's object
  ColorBlock colors;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);

  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerClick(PointerEventData& eventData) override;
  void OnEnable() override { Refresh(); }
  void OnDisable() override;

 private:
  void Refresh();
  bool interactable_ = true;
  bool hovered_ = false;
  bool pressed_ = false;
};

}  // namespace engine::ui
