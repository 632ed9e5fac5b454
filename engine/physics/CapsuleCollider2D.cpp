#include "engine/physics/CapsuleCollider2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/physics/ShapeMath.h"

namespace engine {

void CapsuleCollider2D::SetSize(const glm::vec2& size) {
  if (size == size_) return;
  size_ = size;
  ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
  if (direction == direction_) return;
  direction_ = direction;
  ShapeChanged();
}

void CapsuleCollider2D::WriteShapes(const Affine2D& toBody, b2Shape* const* shapes) const {
  // The collider's axes as they lie in the body, and its size scaled along them.
  const float sx = glm::length(toBody.c0), sy = glm::length(toBody.c1);
  const glm::vec2 ex = sx > 0.f ? toBody.c0 / sx : glm::vec2(1.f, 0.f);
  const glm::vec2 ey = sy > 0.f ? toBody.c1 / sy : glm::vec2(-ex.y, ex.x);
  const glm::vec2 scaled{std::abs(size_.x) * sx, std::abs(size_.y) * sy};
  const bool vertical = direction_ == CapsuleDirection2D::Vertical;
  const glm::vec2 axis = vertical ? ey : ex;
  const glm::vec2 across = vertical ? ex : ey;
  const float length = vertical ? scaled.y : scaled.x;
  const float width = vertical ? scaled.x : scaled.y;

  const float radius = 0.5f * std::min(length, width);
  const float half = std::max(0.5f * length - radius, 0.f);  // half the straight part
  const glm::vec2 centre = toBody.Apply(offset());
  // The middle box is thinner by Box2D's polygon skin, so that its surface lines up with the
  // caps' and a wheel rolls over the seams without a bump.
  const float boxHalfWidth = std::max(radius - shape_math::kPolygonSkin, shape_math::kMinHalfExtent);
  shape_math::WriteBox(*static_cast<b2PolygonShape*>(shapes[0]), centre,
                       axis * std::max(half, shape_math::kMinHalfExtent), across * boxHalfWidth);
  shape_math::WriteCircle(*static_cast<b2CircleShape*>(shapes[1]), centre - axis * half, radius);
  shape_math::WriteCircle(*static_cast<b2CircleShape*>(shapes[2]), centre + axis * half, radius);
}

}  // namespace engine
