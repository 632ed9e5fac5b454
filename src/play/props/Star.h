#pragma once
// A star: vanishes with its effect when something other than an animal touches it.
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "src/framework/Bases.h"
#include "src/play/props/StarCount.h"

namespace engine {
class Collider2D;
}

namespace ZEB {

class Star : public ZebComponent {
 public:
  engine::Ref<engine::Transform> effect;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

  // The stars of the loaded scenes and how many of them were taken (a taken star's object is
  // inactive).
  static StarCount CountInScene();
};

}  // namespace ZEB
