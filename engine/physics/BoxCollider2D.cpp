/*
 * Turns the box's size and offset into one Box2D polygon in the body's frame.
 */
#include "engine/physics/BoxCollider2D.h"

#include <box2d/b2_polygon_shape.h>

#include "engine/physics/ShapeMath.h"

namespace engine {

void BoxCollider2D::SetSize(const glm::vec2& size) {
  if (size == size_) return;
  size_ = size;
  ShapeChanged();
}

void BoxCollider2D::WriteShapes(const Affine2D& toBody, b2Shape* const* shapes) const {
  // A negative size gives the same box. Size (2, 1) under x scale 3 gives half axes 3 and 0.5.
  const glm::vec2 half = glm::abs(size_) * 0.5f;
  shape_math::WriteBox(*static_cast<b2PolygonShape*>(shapes[0]), toBody.Apply(offset()),
                       toBody.ApplyLinear({half.x, 0.f}), toBody.ApplyLinear({0.f, half.y}));
}

}  // namespace engine
