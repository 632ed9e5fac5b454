#pragma once
// Small geometry helpers of the UI layer: 2D affine matrices and screen conventions.
// "Screen points" are pixels from the bottom-left corner, y up (as Input reports them);
// "pixels" are drawing coordinates from the top-left corner, y down (as the Painter takes them).
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/RenderTypes.h"

namespace engine::ui {

// The x-y part of a 3D transform as a 2D affine matrix.
inline glm::mat3 Affine2D(const glm::mat4& m) {
  glm::mat3 a(1.f);
  a[0] = {m[0][0], m[0][1], 0};
  a[1] = {m[1][0], m[1][1], 0};
  a[2] = {m[3][0], m[3][1], 1};
  return a;
}

inline glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) {
  const glm::vec3 r = m * glm::vec3(p, 1.f);
  return {r.x, r.y};
}

inline glm::vec2 ScreenPointToPixels(glm::vec2 screenPoint, glm::ivec2 screen) {
  return {screenPoint.x, static_cast<float>(screen.y) - screenPoint.y};
}

// The axis-aligned pixel box covering a local rectangle mapped by m.
RectF BoundsOf(const glm::mat3& m, const RectF& local);
RectI ToPixelRect(const RectF& r);

}  // namespace engine::ui
