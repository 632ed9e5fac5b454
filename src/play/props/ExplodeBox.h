#pragma once
// An explode box: a kitten that touches it dies, thrown away from the box; the box shakes and goes.
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "src/framework/Bases.h"

namespace engine {
class Collider2D;
}

namespace ZEB {

class ExplodeBox : public ZebComponent {
 public:
  engine::Ref<engine::Transform> explodeEffect;  // inactive until the explosion
  void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace ZEB
