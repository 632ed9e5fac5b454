#pragma once
// Random points of rectangles, and a UI rectangle's place on the screen. The common library's
// object helpers use these too.
#include <glm/vec2.hpp>

#include "engine/core/Random.h"
#include "engine/render/RenderTypes.h"

namespace engine::ui {
class RectTransform;
}

namespace ZEB {

struct EX_Rect {
  // x in [xMin, xMax] (drawn first), then y in [yMin, yMax].
  static glm::vec2 RandomPoint(const engine::RectF& rect, engine::RandomEngine& rng = engine::Random::Engine());
  // A point of a rectangle of the rect's size centred on (rect.x, rect.y).
  static glm::vec2 RandomPoint_PivotCenter(const engine::RectF& rect,
                                           engine::RandomEngine& rng = engine::Random::Engine());
  // The rectangle in screen pixels, measured from the top-left corner.
  static engine::RectF RectToScreenSpace(const engine::ui::RectTransform& rect);
};

}  // namespace ZEB
