#pragma once
// Writing Box2D shapes in place (no allocation, no hull computation): the colliders rewrite
// their fixtures' shapes with these whenever their size or pose changes.
#include <algorithm>
#include <cmath>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_common.h>
#include <box2d/b2_polygon_shape.h>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace engine::shape_math {

// Shapes are never thinner than this (Box2D needs a positive area to compute a mass).
inline constexpr float kMinHalfExtent = 0.0005f;
inline constexpr float kPolygonSkin = b2_polygonRadius;

// A parallelogram box: centre c and half axes u and v (either winding).
inline void WriteBox(b2PolygonShape& shape, const glm::vec2& c, glm::vec2 u, glm::vec2 v) {
  const float lu = glm::length(u), lv = glm::length(v);
  if (lu < kMinHalfExtent) u = (lv > 0.f ? glm::vec2(v.y, -v.x) / lv : glm::vec2(1.f, 0.f)) * kMinHalfExtent;
  if (lv < kMinHalfExtent) {
    const float l = glm::length(u);
    v = glm::vec2(-u.y, u.x) / l * kMinHalfExtent;
  }
  glm::vec2 p[4] = {c - u - v, c + u - v, c + u + v, c - u + v};
  if (u.x * v.y - u.y * v.x < 0.f) std::swap(p[1], p[3]);  // keep counter-clockwise order
  for (int i = 0; i < 4; ++i) shape.m_vertices[i].Set(p[i].x, p[i].y);
  for (int i = 0; i < 4; ++i) {
    const b2Vec2 e = shape.m_vertices[(i + 1) % 4] - shape.m_vertices[i];
    b2Vec2 n(e.y, -e.x);
    n.Normalize();
    shape.m_normals[i] = n;
  }
  shape.m_count = 4;
  shape.m_centroid.Set(c.x, c.y);
  shape.m_radius = b2_polygonRadius;
}

inline void WriteCircle(b2CircleShape& shape, const glm::vec2& c, float radius) {
  shape.m_p.Set(c.x, c.y);
  shape.m_radius = std::max(radius, kMinHalfExtent);
}

}  // namespace engine::shape_math
