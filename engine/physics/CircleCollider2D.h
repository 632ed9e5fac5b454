#pragma once
// A circle collider: `radius` around `offset`. Under a non-uniform scale the larger of the
// two scale factors applies.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  int ShapeCount() const override { return 1; }
  bool ShapeIsCircle(int) const override { return true; }
  void WriteShapes(const Affine2D& toBody, b2Shape* const* shapes) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
