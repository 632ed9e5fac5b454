#pragma once
// A capsule collider: a box `size` centred on `offset` whose two ends along `direction` are
// rounded. Box2D has no capsule, so it is made of a middle box and two end circles; contact
// reports still count it as one collider. The radius is half of the smaller side of `size`:
// a capsule no longer than it is wide is a circle.
#include <glm/vec2.hpp>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class CapsuleCollider2D : public Collider2D {
 public:
  const glm::vec2& size() const { return size_; }
  void SetSize(const glm::vec2& size);
  CapsuleDirection2D direction() const { return direction_; }
  void SetDirection(CapsuleDirection2D direction);

 protected:
  int ShapeCount() const override { return 3; }
  bool ShapeIsCircle(int index) const override { return index > 0; }
  void WriteShapes(const Affine2D& toBody, b2Shape* const* shapes) const override;
  float DensityScale(int index) const override { return index > 0 ? 0.5f : 1.f; }

 private:
  glm::vec2 size_{0.5f, 1.f};
  CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace engine
