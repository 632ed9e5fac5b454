#pragma once
// Random points of rectangles. The common library's object helpers pick theirs here too.
#include <glm/vec2.hpp>

#include "engine/core/Random.h"
#include "engine/render/RenderTypes.h"

namespace ZEB {

struct EX_Rect {
  // x in [xMin, xMax] (drawn first), then y in [yMin, yMax].
  static glm::vec2 RandomPoint(const engine::RectF& rect, engine::RandomEngine& rng = engine::Random::Engine());
  // A point of a rectangle of the rect's size centred on (rect.x, rect.y).
  static glm::vec2 RandomPoint_PivotCenter(const engine::RectF& rect,
                                           engine::RandomEngine& rng = engine::Random::Engine());
};

}  // namespace ZEB
