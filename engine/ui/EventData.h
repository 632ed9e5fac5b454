#pragma once
// What the event system tells the elements it sends pointer and selection events to, and the
// handler kinds an element's components implement to receive them.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine::ui {

class CanvasElement;

// One element under a screen point: the hit element and its object, topmost first in a list.
struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<CanvasElement> element;
  int sortingOrder = 0;  // of the canvas batch
  int depth = 0;         // drawing position within all canvases (higher is on top)
  glm::vec2 screenPosition{0.f, 0.f};
  bool isValid() const { return gameObject.IsAlive(); }
};

struct BaseEventData {
  bool used = false;
  void Use() { used = true; }
};

// The primary pointer as the event system follows it.
struct PointerEventData : BaseEventData {
  glm::vec2 position{0.f, 0.f};       // screen point, pixels from the bottom-left
  glm::vec2 delta{0.f, 0.f};          // since the previous frame
  glm::vec2 pressPosition{0.f, 0.f};  // where the current press began
  int button = 0;
  int clickCount = 0;
  float clickTime = 0.f;          // unscaled seconds of the last press
  bool eligibleForClick = false;  // the press can still end in a click
  bool dragging = false;
  bool useDragThreshold = true;

  Ref<GameObject> pointerEnter;     // the object the pointer is over
  Ref<GameObject> pointerPress;     // the object that took the press (the pressed object)
  Ref<GameObject> lastPress;        // the pressed object of the previous press
  Ref<GameObject> rawPointerPress;  // the object hit by the press, handler or not
  Ref<GameObject> pointerDrag;      // the object that drags with this press
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  std::vector<Ref<GameObject>> hovered;  // every object the pointer is inside, innermost first

  bool IsPointerMoving() const { return delta.x != 0.f || delta.y != 0.f; }
};

struct IPointerEnterHandler {
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
struct IPointerExitHandler {
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
struct IInitializePotentialDragHandler {
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
struct IDropHandler {
  virtual ~IDropHandler() = default;
  virtual void OnDrop(PointerEventData& eventData) = 0;
};
struct ISelectHandler {
  virtual ~ISelectHandler() = default;
  virtual void OnSelect(BaseEventData& eventData) = 0;
};
struct IDeselectHandler {
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect(BaseEventData& eventData) = 0;
};

}  // namespace engine::ui
