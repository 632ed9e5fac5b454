#pragma once
// A scroll view: the pointer drags its content inside the viewport; released, the content
// glides on (inertia) and, unless the movement is unrestricted, springs back (elastic) or stops
// (clamped) at the content's edges. The normalised position is 0 at the content's left or
// bottom edge and 1 at its right or top edge; unrestricted content may go beyond 0..1.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // none: the scroll view's own rectangle
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds the spring takes, roughly
  bool inertia = true;
  float decelerationRate = 0.135f;  // speed kept after one second
  UiEvent<glm::vec2> onValueChanged;

  // Canvas units per second.
  glm::vec2 velocity() const { return velocity_; }
  void SetVelocity(glm::vec2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {0.f, 0.f}; }
  bool isDragging() const { return dragging_; }

  glm::vec2 normalizedPosition();
  void SetNormalizedPosition(glm::vec2 value);
  float horizontalNormalizedPosition() { return NormalizedPosition(0); }
  float verticalNormalizedPosition() { return NormalizedPosition(1); }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

  RectTransform& viewRect() const;

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  struct Bounds {
    glm::vec2 min{0.f}, max{0.f};
    glm::vec2 size() const { return max - min; }
    friend bool operator==(const Bounds&, const Bounds&) = default;
  };
  float NormalizedPosition(int axis);
  void SetNormalizedPosition(float value, int axis);
  void UpdateBounds();
  glm::vec2 CalculateOffset(glm::vec2 delta) const;
  void SetContentAnchoredPosition(glm::vec2 position);
  void UpdatePrevData();

  glm::vec2 velocity_{0.f, 0.f};
  bool dragging_ = false;
  glm::vec2 pointerStartLocal_{0.f, 0.f};
  glm::vec2 contentStart_{0.f, 0.f};
  Bounds viewBounds_, contentBounds_, prevViewBounds_, prevContentBounds_;
  glm::vec2 prevPosition_{0.f, 0.f};
  bool havePrev_ = false;
};

}  // namespace engine::ui
