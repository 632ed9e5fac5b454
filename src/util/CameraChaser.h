#pragma once
// Keeps its object at the local offset from `localTarget` that it had at creation, applied
// after all per-frame work, so a camera follows whatever moved the target this frame.
#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "src/framework/Bases.h"

namespace ZEB {

class CameraChaser : public ZebComponent {
 public:
  engine::Ref<engine::Transform> localTarget;
  glm::vec3 firstDistacne{0.f};  // own local position − the target's, at creation

  void Awake() override;
  void LateUpdate() override;
};

}  // namespace ZEB
