#pragma once
// The layout of a UI element: a rectangle placed in its parent's rectangle by anchors
// (fractions of the parent's size), a pivot (the fraction of its own size that its position
// names) and a size delta (its size beyond the anchors' span). Units are canvas units, y up.
//
// The object's Transform stays the authority for rotation and scale, and its local position is
// kept equal to (anchor reference point + anchoredPosition): moving the Transform moves the
// anchored position, and when a parent resizes, anchored children move with their anchors.
#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/render/RenderTypes.h"

namespace engine::ui {

class RectTransform : public Component {
 public:
  enum class Axis { Horizontal, Vertical };

  glm::vec2 anchorMin() const { return anchorMin_; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  glm::vec2 pivot() const { return pivot_; }
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(glm::vec2 v);
  void SetAnchorMax(glm::vec2 v);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  void SetPivot(glm::vec2 v);
  void SetSizeDelta(glm::vec2 v);

  // The pivot's position relative to the anchor reference point.
  glm::vec2 anchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 v);

  // The lower-left and upper-right corners relative to the anchors' corners.
  glm::vec2 offsetMin() const;
  glm::vec2 offsetMax() const;
  void SetOffsetMin(glm::vec2 v);
  void SetOffsetMax(glm::vec2 v);

  // The size along one axis, keeping the anchors (the size delta absorbs the difference).
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // SetAnchors, SetSizeDelta and SetAnchoredPosition in one go.
  void Place(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 sizeDelta, glm::vec2 anchoredPosition);
  // Anchors at the parent's corners and zero offsets: the element fills its parent.
  void Stretch();

  // The rectangle in local space: its lower-left corner relative to the pivot, and its size.
  RectF rect() const;
  glm::vec2 size() const;
  // The parent's layout, or null at a canvas root or under a plain object.
  RectTransform* parentRectTransform() const;
  // World positions of the corners: bottom-left, top-left, top-right, bottom-right.
  std::array<glm::vec3, 4> GetWorldCorners() const;

  // Re-applies the anchored position to the Transform; the UI layer calls it before every
  // layout use (events, drawing).
  void SyncPosition() const;

 private:
  glm::vec2 AnchorReference() const;
  glm::vec2 SizeOf(bool& drivenByCanvas) const;  // size(), and whether a root canvas sets it
  glm::vec2 ParentSize() const;

  glm::vec2 anchorMin_{0.5f, 0.5f};
  glm::vec2 anchorMax_{0.5f, 0.5f};
  glm::vec2 pivot_{0.5f, 0.5f};
  glm::vec2 sizeDelta_{100.f, 100.f};
  // Mirror of the Transform's local position, so that outside moves can be told apart.
  mutable glm::vec2 anchored_{0.f, 0.f};
  mutable glm::vec2 lastRef_{0.f, 0.f};
  mutable glm::vec2 lastWritten_{0.f, 0.f};
  mutable const void* lastParent_ = nullptr;
  mutable bool synced_ = false;
};

// The object's layout, added when it has none.
RectTransform* EnsureRectTransform(GameObject& go);

// Screen points (pixels from the bottom-left) and an element's local space, through the
// canvas it is on. False when it is on no canvas or its canvas cannot be seen.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint, glm::vec2& local);
bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint);

}  // namespace engine::ui
