#pragma once
// The level's small props: explode boxes (kill and throw a kitten), flip boxes (set a kitten's
// direction, with a hop), stars (vanish with an effect when touched) and the floor markers.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "src/framework/Bases.h"
#include "src/play/props/StarCount.h"

namespace engine {
class Collider2D;
}

namespace ZEB {

class ExplodeBox : public ZebComponent {
 public:
  engine::Ref<engine::Transform> explodeEffect;  // inactive until the explosion
  void OnTriggerEnter2D(engine::Collider2D* other) override;
};

class FlipBox : public ZebComponent {
 public:
  bool noJump = false;
  std::string pfTouchEffect;  // template made under the box when it turns a kitten; may be empty
  bool WalkLeft = false;      // the direction the box gives, true = towards -x
  void OnTriggerEnter2D(engine::Collider2D* other) override;
};

class Star : public ZebComponent {
 public:
  engine::Ref<engine::Transform> effect;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

  // The stars of the loaded scenes and how many of them were taken (a taken star's object is
  // inactive).
  static StarCount CountInScene();
};

// Marks a floor object.
class Floor : public ZebComponent {};

class SimpleFloor : public ZebComponent {
 public:
  // Fits the floor's box collider to its drawn sprite.
  void AdjustBoxCollider();
};

}  // namespace ZEB
