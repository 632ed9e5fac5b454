#pragma once
// A box collider: `size` (world units before the object's scale) centred on `offset`.
#include <glm/vec2.hpp>

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  const glm::vec2& size() const { return size_; }
  void SetSize(const glm::vec2& size);

 protected:
  int ShapeCount() const override { return 1; }
  bool ShapeIsCircle(int) const override { return false; }
  void WriteShapes(const Affine2D& toBody, b2Shape* const* shapes) const override;

 private:
  glm::vec2 size_{1.f, 1.f};
};

}  // namespace engine
