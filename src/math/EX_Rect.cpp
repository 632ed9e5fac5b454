#include "src/math/EX_Rect.h"

#include "src/math/RandomDraw.h"

namespace ZEB {

glm::vec2 EX_Rect::RandomPoint(const engine::RectF& rect, engine::RandomEngine& rng) {
  const float x = KW::RandomDraw::Range(rng, rect.x, rect.xMax());
  const float y = KW::RandomDraw::Range(rng, rect.y, rect.yMax());
  return {x, y};
}

glm::vec2 EX_Rect::RandomPoint_PivotCenter(const engine::RectF& rect, engine::RandomEngine& rng) {
  const float r1 = KW::RandomDraw::Range(rng, -rect.w, rect.w);
  const float r2 = KW::RandomDraw::Range(rng, -rect.h, rect.h);
  return {rect.x + r1 * 0.5f, rect.y + r2 * 0.5f};
}

}  // namespace ZEB
