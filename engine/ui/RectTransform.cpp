/*
 * Works out each rectangle on demand from its parent's and keeps the Transform's local position in
 * step with the anchors. Sizes are found by walking up the parents until a screen-sized root
 * canvas or a parent without a layout ends the chain. SyncPosition reconciles both sides: it takes
 * in moves made directly on the Transform, then writes the anchored result back. Setters therefore
 * sync before changing a field, to absorb such moves under the old layout, and again afterwards to
 * apply the new one.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiMath.h"

namespace engine::ui {

namespace {

// A root canvas outside world space sizes its own rectangle to the screen.
const Canvas* DrivingCanvas(const RectTransform& rt) {
  const Canvas* c = rt.GetComponent<Canvas>();
  if (c && c->isRootCanvas() && c->renderMode != RenderMode::WorldSpace) return c;
  return nullptr;
}

}  // namespace

RectTransform* EnsureRectTransform(GameObject& go) {
  if (auto* rt = go.GetComponent<RectTransform>()) return rt;
  return go.AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRectTransform() const {
  const Transform* p = transform().parent();
  return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

glm::vec2 RectTransform::size() const {
  bool driven = false;
  return SizeOf(driven);
}

glm::vec2 RectTransform::SizeOf(bool& driven) const {
  const Canvas* c = DrivingCanvas(*this);
  driven = c != nullptr;
  if (c) return c->ScreenSpaceSize({Screen::width(), Screen::height()});
  // With a parent 800 wide, anchors at 0.25 and 0.75 and a size delta of 20, the width is 800 *
  // 0.5 + 20 = 420. When the anchors coincide, the size delta alone is the size.
  return ParentSize() * (anchorMax_ - anchorMin_) + sizeDelta_;
}

RectF RectTransform::rect() const {
  bool driven = false;
  const glm::vec2 s = SizeOf(driven);
  // A canvas sized by the screen is treated as centred, whatever its pivot_ says; AnchorReference
  // makes the same choice for its children.
  const glm::vec2 p = driven ? glm::vec2{0.5f, 0.5f} : pivot_;
  return {-p.x * s.x, -p.y * s.y, s.x, s.y};
}

glm::vec2 RectTransform::ParentSize() const {
  const RectTransform* p = parentRectTransform();
  return p ? p->size() : glm::vec2{0.f, 0.f};
}

glm::vec2 RectTransform::AnchorReference() const {
  // The parent's lower-left corner plus the anchors' share of its size (worked out once).
  glm::vec2 parentMin{0.f, 0.f}, parentSize{0.f, 0.f};
  if (const RectTransform* p = parentRectTransform()) {
    bool driven = false;
    parentSize = p->SizeOf(driven);
    const glm::vec2 pivot = driven ? glm::vec2{0.5f, 0.5f} : p->pivot_;
    parentMin = {-pivot.x * parentSize.x, -pivot.y * parentSize.y};
  }
  // The pivot picks the point between the two anchors. For a centred parent 800 wide, anchors 0
  // and 0.5 and pivot 0.5, x is -400 + 800 * 0.25 = -200.
  return parentMin + parentSize * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

// With reference -200 and anchored position 10, local x is -190. If the parent widens from 800 to
// 1000, the reference becomes -250 and the element moves to -240. If a tween had set local x to
// -170 instead, the anchored position would become 30, measured from the old reference.
void RectTransform::SyncPosition() const {
  if (DrivingCanvas(*this)) return;
  Transform& t = transform();
  const glm::vec2 ref = AnchorReference();
  const glm::vec3 local = t.localPosition();
  const glm::vec2 local2{local.x, local.y};
  const void* parent = t.parent();
  // lastWritten_ starts at zero, so on the first sync an object at the origin moves to its
  // reference point, while one placed elsewhere stays there and gets a matching anchored position.
  if (local2 != lastWritten_) {
    // Moved from outside (a tween, a direct write): the Transform wins. After a change of
    // parent the old reference point no longer applies, so the new one is used.
    anchored_ = local2 - ((synced_ && parent == lastParent_) ? lastRef_ : ref);
  }
  const glm::vec2 target = ref + anchored_;
  if (target != local2) t.SetLocalPosition({target.x, target.y, local.z});
  lastWritten_ = target;
  lastRef_ = ref;
  lastParent_ = parent;
  synced_ = true;
}

glm::vec2 RectTransform::anchoredPosition() const {
  SyncPosition();
  return anchored_;
}

void RectTransform::SetAnchoredPosition(glm::vec2 v) {
  // Without this first sync, a pending outside move would be noticed by the second one and
  // overwrite the new value.
  SyncPosition();
  anchored_ = v;
  SyncPosition();
}

void RectTransform::SetAnchorMin(glm::vec2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(glm::vec2 v) { SetAnchors(anchorMin_, v); }

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  SyncPosition();
  anchorMin_ = min;
  anchorMax_ = max;
  SyncPosition();
}

// The anchored position is kept, so the rectangle shifts about it: with coinciding anchors and
// width 100, going from pivot 0.5 to 0 changes its span from -50..50 to 0..100 around the same
// point.
void RectTransform::SetPivot(glm::vec2 v) {
  SyncPosition();
  pivot_ = v;
  SyncPosition();
}

void RectTransform::SetSizeDelta(glm::vec2 v) {
  SyncPosition();
  sizeDelta_ = v;
  SyncPosition();
}

glm::vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
glm::vec2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (glm::vec2{1.f, 1.f} - pivot_); }

// Moves the lower-left corner and keeps the upper-right one. With size delta 100, pivot 0.5 and
// anchored position 10 the offsets are -40 and 60; setting the minimum to -20 gives size delta 80
// and position 20, so the maximum stays 60.
void RectTransform::SetOffsetMin(glm::vec2 v) {
  const glm::vec2 offset = v - offsetMin();
  const glm::vec2 a = anchoredPosition();
  sizeDelta_ -= offset;
  SetAnchoredPosition(a + offset * (glm::vec2{1.f, 1.f} - pivot_));
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
  const glm::vec2 offset = v - offsetMax();
  const glm::vec2 a = anchoredPosition();
  sizeDelta_ += offset;
  SetAnchoredPosition(a + offset * pivot_);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float value) {
  const int i = axis == Axis::Horizontal ? 0 : 1;
  glm::vec2 d = sizeDelta_;
  // For a parent 800 wide with anchors 0 and 0.5, a wanted width of 300 needs a size delta of 300
  // - 400 = -100.
  d[i] = value - ParentSize()[i] * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(d);
}

void RectTransform::Place(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 sizeDelta, glm::vec2 anchoredPosition) {
  SyncPosition();
  anchorMin_ = anchorMin;
  anchorMax_ = anchorMax;
  sizeDelta_ = sizeDelta;
  anchored_ = anchoredPosition;
  SyncPosition();
}

void RectTransform::Stretch() { Place({0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, 0.f}); }

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint, glm::vec2& local) {
  const Canvas* canvas = rect.gameObject().GetComponentInParent<Canvas>(true);
  if (!canvas) return false;
  const glm::ivec2 screen{Screen::width(), Screen::height()};
  rect.SyncPosition();
  const auto m = canvas->ElementToPixels(rect.transform(), screen);
  if (!m) return false;
  const float det = (*m)[0][0] * (*m)[1][1] - (*m)[1][0] * (*m)[0][1];
  // A rectangle flattened to a line or point on screen has no inverse mapping. `local` is left
  // unwritten on failure.
  if (std::abs(det) < 1e-12f) return false;
  local = Apply(glm::inverse(*m), ScreenPointToPixels(screenPoint, screen));
  return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint) {
  glm::vec2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, local)) return false;
  const RectF r = rect.rect();
  // All four edges count as inside.
  return local.x >= r.x && local.y >= r.y && local.x <= r.xMax() && local.y <= r.yMax();
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
  // The corners go through the Transform, so the anchored position must be written to it first.
  SyncPosition();
  const RectF r = rect();
  const Transform& t = transform();
  return {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.x, r.yMax(), 0}),
          t.TransformPoint({r.xMax(), r.yMax(), 0}), t.TransformPoint({r.xMax(), r.y, 0})};
}

}  // namespace engine::ui
