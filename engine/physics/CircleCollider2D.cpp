/*
 * Turns the radius and offset into one Box2D circle in the body's frame.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_circle_shape.h>

#include "engine/physics/ShapeMath.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  ShapeChanged();
}

void CircleCollider2D::WriteShapes(const Affine2D& toBody, b2Shape* const* shapes) const {
  // Column lengths give the scale whatever the rotation: radius 0.5 under scale (2, 3) becomes
  // 1.5.
  const float scale = std::max(glm::length(toBody.c0), glm::length(toBody.c1));
  shape_math::WriteCircle(*static_cast<b2CircleShape*>(shapes[0]), toBody.Apply(offset()), std::abs(radius_) * scale);
}

}  // namespace engine
