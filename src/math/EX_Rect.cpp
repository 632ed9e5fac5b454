/*
 * Picks random points of a rectangle and places a UI rectangle on the screen. The random helpers
 * draw x before y, one draw each.
 */
#include "src/math/EX_Rect.h"

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "src/math/RandomDraw.h"

namespace ZEB {

glm::vec2 EX_Rect::RandomPoint(const engine::RectF& rect, engine::RandomEngine& rng) {
  const float x = KW::RandomDraw::Range(rng, rect.x, rect.xMax());
  const float y = KW::RandomDraw::Range(rng, rect.y, rect.yMax());
  return {x, y};
}

// Here rect.x and rect.y are the centre, not a corner. Drawing over the full size both ways and
// halving gives half a size to each side: x = 10 and w = 4 give 8 to 12.
glm::vec2 EX_Rect::RandomPoint_PivotCenter(const engine::RectF& rect, engine::RandomEngine& rng) {
  const float r1 = KW::RandomDraw::Range(rng, -rect.w, rect.w);
  const float r2 = KW::RandomDraw::Range(rng, -rect.h, rect.h);
  return {rect.x + r1 * 0.5f, rect.y + r2 * 0.5f};
}

engine::RectF EX_Rect::RectToScreenSpace(const engine::ui::RectTransform& rect) {
  rect.SyncPosition();
  const glm::vec3 scale = rect.transform().lossyScale();
  const glm::vec2 size = rect.size() * glm::vec2(scale.x, scale.y);
  const glm::vec3 position = rect.transform().position();
  const glm::vec2 pivot = rect.pivot();
  const float screenHeight = static_cast<float>(engine::Screen::height());
  // The position's y grows upward while the result's y grows downward, so the top edge is
  // subtracted from the screen height. With height 1000, position (300, 200), size 100 x 50 and
  // pivot (0.5, 0.5), the result starts at (250, 775).
  return {position.x - size.x * pivot.x, screenHeight - position.y - size.y * (1.f - pivot.y), size.x, size.y};
}

}  // namespace ZEB
