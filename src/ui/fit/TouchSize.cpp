/*
 * Start records the resting size and position of the button and its fixed-size children.
 * LateUpdate derives one growth factor from the button's shorter side and applies it to those
 * records. Scaling the records, not the current values, keeps growth from compounding.
 */
#include "src/ui/fit/TouchSize.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace KW {

float TouchSize::Growth(float size, float pixelsPerUnit, float pixelsPerPoint, float minPoints) {
  if (size <= 0 || pixelsPerUnit <= 0 || pixelsPerPoint <= 0) return 1.f;
  // 60 units at 1 pixel a unit and 2 pixels a point make 30 points; a 44-point minimum then gives
  // about 1.47.
  const float points = size * pixelsPerUnit / pixelsPerPoint;
  return std::max(1.f, minPoints / points);
}

void TouchSize::Start() {
  auto* rect = GetComponent<engine::ui::RectTransform>();
  if (!rect) return;
  placed_.push_back({rect, rect->sizeDelta(), rect->anchoredPosition()});
  for (engine::Transform* child : transform().children()) {
    auto* childRect = child->gameObject().GetComponent<engine::ui::RectTransform>();
    // Children with differing anchors already stretch with the parent's rect, so they are left
    // out.
    if (childRect && childRect->anchorMin() == childRect->anchorMax())
      placed_.push_back({childRect, childRect->sizeDelta(), childRect->anchoredPosition()});
  }
}

void TouchSize::LateUpdate() {
  if (placed_.empty()) return;
  // Its canvas changes only with the hierarchy: looked up again after a change, not every frame.
  if (!canvas_ || canvasSeen_ != engine::Transform::HierarchyChangeCount()) {
    canvas_ = GetComponentInParent<engine::ui::Canvas>(true);
    canvasSeen_ = engine::Transform::HierarchyChangeCount();
  }
  const engine::ui::Canvas* canvas = canvas_.get();
  if (!canvas) return;
  const Placed& self = placed_.front();
  const float growth =
      Growth(std::min(self.size.x, self.size.y), canvas->scaleFactor(), engine::Screen::pointScale(), minPoints);
  // growth_ starts at 1, so a button that is big enough is never written to.
  if (growth == growth_) return;
  growth_ = growth;
  for (const Placed& p : placed_) {
    p.rect->SetSizeDelta(p.size * growth);
    p.rect->SetAnchoredPosition(p.position * growth);
  }
}

}  // namespace KW
