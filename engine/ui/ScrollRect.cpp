/*
 * Scrolls by changing the content's anchored position, with all edges measured in the viewport's
 * local space. UpdateBounds measures view and content, CalculateOffset gives the correction that
 * brings the content back within the edges, and SetContentAnchoredPosition applies a move on the
 * enabled axes and measures again. Drag events place the content directly, while LateUpdate
 * handles glide and spring, derives the release velocity from the drag and raises onValueChanged
 * when position or bounds differ from the last snapshot. Bounds must be fresh before an offset is
 * computed from them.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine::ui {

namespace {

// How far content dragged `overStretching` beyond its edge is shown to go: less and less.
float RubberDelta(float overStretching, float viewSize) {
  // The result stays below viewSize however far the pull goes: 100 past the edge of a 200 view
  // shows as about 43. An empty view returns early to avoid dividing by zero.
  if (viewSize <= 0) return 0;
  return (1.f - 1.f / (std::abs(overStretching) * 0.55f / viewSize + 1.f)) * viewSize *
         (overStretching < 0 ? -1.f : 1.f);
}

// A critically damped spring towards target (the game-engine standard smoothing).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * dt;
  // A polynomial approximation of exp(-x), which keeps the step stable for large dt.
  const float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float originalTo = target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float output = (current - change) + (change + temp) * e;
  // True when the step has reached or passed the target from either side; the value then stops on
  // the target and the velocity becomes 0.
  if ((originalTo - current > 0.f) == (output > originalTo)) {
    output = originalTo;
    velocity = dt > 0 ? (output - originalTo) / dt : 0.f;
  }
  return output;
}

}  // namespace

RectTransform& ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.get()) return *v;
  return *EnsureRectTransform(gameObject());
}

void ScrollRect::UpdateBounds() {
  RectTransform& view = viewRect();
  const RectF vr = view.rect();
  viewBounds_ = {{vr.x, vr.y}, {vr.xMax(), vr.yMax()}};
  RectTransform* c = content.get();
  if (!c) {
    contentBounds_ = {};
    return;
  }
  // The matrices below read the Transform, so a pending layout change has to reach it first.
  c->SyncPosition();
  // The content's corners in the viewport's local space.
  const glm::mat4 toView = view.transform().worldToLocalMatrix() * c->transform().localToWorldMatrix();
  const RectF cr = c->rect();
  glm::vec2 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
  // All four corners are needed because the content may be rotated or scaled relative to the view;
  // the bounds are the upright box around them.
  for (glm::vec2 p : {glm::vec2{cr.x, cr.y}, {cr.xMax(), cr.y}, {cr.x, cr.yMax()}, {cr.xMax(), cr.yMax()}}) {
    const glm::vec4 q = toView * glm::vec4(p, 0.f, 1.f);
    lo = glm::min(lo, glm::vec2{q.x, q.y});
    hi = glm::max(hi, glm::vec2{q.x, q.y});
  }
  // Content smaller than the view counts as the view's size, spread about its pivot.
  const glm::vec2 excess = viewBounds_.size() - (hi - lo);
  const glm::vec2 pivot = c->pivot();
  for (int axis = 0; axis < 2; ++axis)
    if (excess[axis] > 0) {
      lo[axis] -= excess[axis] * pivot[axis];
      hi[axis] += excess[axis] * (1.f - pivot[axis]);
    }
  contentBounds_ = {lo, hi};
}

// `delta` is a move not yet made; the result is what to add to it. With view 0..100, content
// 0..300 and delta 20, a gap of 20 opens at the low edge and the offset is -20. The low edge is
// tested first, and gaps up to 0.001 are ignored as rounding noise.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
  glm::vec2 offset{0.f, 0.f};
  if (movementType == MovementType::Unrestricted) return offset;
  const bool axes[2] = {horizontal, vertical};
  for (int axis = 0; axis < 2; ++axis) {
    if (!axes[axis]) continue;
    const float lo = contentBounds_.min[axis] + delta[axis], hi = contentBounds_.max[axis] + delta[axis];
    const float minOffset = viewBounds_.min[axis] - lo, maxOffset = viewBounds_.max[axis] - hi;
    if (minOffset < -0.001f) offset[axis] = minOffset;
    else if (maxOffset > 0.001f) offset[axis] = maxOffset;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
  RectTransform* c = content.get();
  if (!c) return;
  const glm::vec2 current = c->anchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (position != current) {
    c->SetAnchoredPosition(position);
    // Later steps in the same call or frame read the bounds, so they must follow the move.
    UpdateBounds();
  }
}

float ScrollRect::NormalizedPosition(int axis) {
  UpdateBounds();
  const float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
  // With nothing hidden the division below would be by about zero, so the answer is just one end
  // or the other.
  if (hidden <= 0.001f) return viewBounds_.min[axis] > contentBounds_.min[axis] ? 1.f : 0.f;
  // View 0..100 and content -50..250 hide 200 units, 50 of them before the view: 50 / 200 = 0.25.
  return (viewBounds_.min[axis] - contentBounds_.min[axis]) / hidden;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* c = content.get();
  if (!c) return;
  UpdateBounds();
  const float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
  // The inverse of NormalizedPosition: 0.25 with 200 hidden puts the content's low edge 50 below
  // the view's. The value is not clamped to 0..1.
  const float wantedMin = viewBounds_.min[axis] - value * hidden;
  glm::vec2 pos = c->anchoredPosition();
  const float next = pos[axis] + wantedMin - contentBounds_.min[axis];
  if (std::abs(pos[axis] - next) > 0.01f) {
    pos[axis] = next;
    c->SetAnchoredPosition(pos);
    // Otherwise a running glide would carry the content away from the position just set.
    velocity_[axis] = 0.f;
    UpdateBounds();
  }
}

glm::vec2 ScrollRect::normalizedPosition() { return {NormalizedPosition(0), NormalizedPosition(1)}; }

void ScrollRect::SetNormalizedPosition(glm::vec2 value) {
  SetNormalizedPosition(value.x, 0);
  SetNormalizedPosition(value.y, 1);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*eventData*/) { velocity_ = {0.f, 0.f}; }

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (!content) return;
  UpdateBounds();
  glm::vec2 local;
  // If the pointer cannot be mapped, dragging_ stays as it was and no new start point is recorded.
  if (!ScreenPointToLocalPointInRectangle(viewRect(), eventData.position, local)) return;
  pointerStartLocal_ = local;
  contentStart_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!dragging_ || !content) return;
  glm::vec2 local;
  if (!ScreenPointToLocalPointInRectangle(viewRect(), eventData.position, local)) return;
  UpdateBounds();
  // Measured from the start of the drag rather than the last event, so rounding errors and edge
  // corrections do not pile up.
  glm::vec2 position = contentStart_ + (local - pointerStartLocal_);
  const glm::vec2 offset = CalculateOffset(position - content->anchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic)
    for (int axis = 0; axis < 2; ++axis)
      if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], viewBounds_.size()[axis]);
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& /*eventData*/) { dragging_ = false; }

void ScrollRect::OnDisable() {
  // A flag left set would keep LateUpdate from gliding or springing back once the view is enabled
  // again.
  dragging_ = false;
  velocity_ = {0.f, 0.f};
}

void ScrollRect::UpdatePrevData() {
  prevPosition_ = content ? content->anchoredPosition() : glm::vec2{0.f, 0.f};
  prevViewBounds_ = viewBounds_;
  prevContentBounds_ = contentBounds_;
  havePrev_ = true;
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  UpdateBounds();
  // Gives the first frame something to compare with, so merely appearing does not raise
  // onValueChanged.
  if (!havePrev_) UpdatePrevData();
  const float dt = Time::unscaledDeltaTime();
  const glm::vec2 offset = CalculateOffset({0.f, 0.f});
  if (!dragging_ && (offset != glm::vec2{0.f, 0.f} || velocity_ != glm::vec2{0.f, 0.f})) {
    glm::vec2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType == MovementType::Elastic && offset[axis] != 0) {
        float speed = velocity_[axis];
        // The spring starts from the current velocity, so a glide that runs past the edge flows
        // into the pull back.
        position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
        if (std::abs(speed) < 1.f) speed = 0.f;
        velocity_[axis] = speed;
      } else if (inertia) {
        // Raising the rate to dt makes the slowdown independent of frame rate: 1000 units per
        // second drops to 135 after one second, in however many steps.
        velocity_[axis] *= std::pow(decelerationRate, dt);
        if (std::abs(velocity_[axis]) < 1.f) velocity_[axis] = 0.f;
        position[axis] += velocity_[axis] * dt;
      } else {
        velocity_[axis] = 0.f;
      }
    }
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia && dt > 0) {
    const glm::vec2 moved = (c->anchoredPosition() - prevPosition_) / dt;
    // Smooths the drag speed over several frames: at dt = 0.02 the velocity moves a fifth of the
    // way to the latest speed, and from 0.1 s up it takes it over entirely.
    const float t = std::min(1.f, dt * 10.f);
    velocity_ += (moved - velocity_) * t;
  }
  if (viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
      c->anchoredPosition() != prevPosition_) {
    // The snapshot is taken before listeners run, so a move made by one of them counts as a change
    // in the next frame.
    UpdatePrevData();
    onValueChanged.Invoke(normalizedPosition());
  }
}

}  // namespace engine::ui
