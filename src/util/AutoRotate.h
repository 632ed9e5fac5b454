#pragma once
// Spins its object: each frame the local rotation turns further by the Euler angles
// `speed` × the scaled frame time, about the object's own axes.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace ZEB {

class AutoRotate : public engine::Component {
 public:
  glm::vec3 speed{0.f};  // degrees per second

  void Update() override;
};

}  // namespace ZEB
