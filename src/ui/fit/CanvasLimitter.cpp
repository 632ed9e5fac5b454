/*
 * Computes tall-screen margins and writes them to the owner rect's offsets, once on waking and
 * again whenever SetLimit is called.
 */
#include "src/ui/fit/CanvasLimitter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"

namespace KW {

glm::vec2 CanvasLimitter::Margins(int width, int height, const CanvasLimitMax* limit) {
  // 1080 x 2400 gives (2400 - 1920) / 2 = 240; shapes of 9:16 or wider are held at 0.
  const float m = std::max(0.f, (static_cast<float>(height) - static_cast<float>(width) * 16.f / 9.f) / 2.f);
  if (!limit) return {m, m};
  // The field named top caps the lower margin and bottom the upper one.
  const float lower = (limit->top >= 0 && m > limit->top) ? limit->top : m;
  const float upper = (limit->bottom >= 0 && m > limit->bottom) ? limit->bottom : m;
  return {lower, upper};
}

void CanvasLimitter::SetLimit() {
  engine::ui::RectTransform* rect = owner();
  if (!rect) return;
  const glm::vec2 m = Margins(engine::Screen::width(), engine::Screen::height(), limitMax.get());
  // x carries the lower margin and y the upper; the horizontal offsets are reset to 0 as well.
  rect->SetOffsetMin({0, m.x});
  rect->SetOffsetMax({0, -m.y});
}

void CanvasLimitter::ClearLimit() {
  if (engine::ui::RectTransform* rect = owner()) {
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
  }
}

void CanvasLimitter::Awake() {
  if (!IsAnyOwner()) SetOwnerAutomatically();
  SetLimit();
}

}  // namespace KW
