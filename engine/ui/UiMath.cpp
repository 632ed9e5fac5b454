/*
 * Computes bounding boxes of mapped rectangles and rounds rectangles to whole pixels.
 */
#include "engine/ui/UiMath.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

RectF BoundsOf(const glm::mat3& m, const RectF& local) {
  // Starts inside out so that the first corner sets all four limits; each corner is mapped because
  // a rotation can make any of them the extreme.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (glm::vec2 c :
       {glm::vec2{local.x, local.y}, {local.xMax(), local.y}, {local.x, local.yMax()}, {local.xMax(), local.yMax()}}) {
    const glm::vec2 q = Apply(m, c);
    x0 = std::min(x0, q.x);
    y0 = std::min(y0, q.y);
    x1 = std::max(x1, q.x);
    y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

RectI ToPixelRect(const RectF& r) {
  // Edges are rounded, not the size, so rectangles sharing an edge still meet: x 0.4 with width
  // 1.2 becomes 0 to 2.
  const int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
  const int x1 = static_cast<int>(std::lround(r.xMax())), y1 = static_cast<int>(std::lround(r.yMax()));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace engine::ui
