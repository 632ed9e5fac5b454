#pragma once
// On a kitten's wheel body: passes its contacts with the animals to the kitten.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace ZEB {

class Kitty;

class Kitty_Wheel : public engine::Component {
 public:
  engine::Ref<Kitty> kitty;
  void OnCollisionStay2D(const engine::Collision2D& collision) override;
};

}  // namespace ZEB
