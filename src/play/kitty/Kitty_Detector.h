#pragma once
// A kitten's ground contact: a contact counts for `lockOnGround` more frame updates.
#include "engine/core/Object.h"
#include "src/framework/ownership/AssistantComponent.h"

namespace engine {
class Collider2D;
}

namespace ZEB {

class Kitty;

class Kitty_Detector : public AssistantComponent<Kitty> {
 public:
  int lockOnGround = 2;
  void Tick();
  // A stretch animal's trigger holds one of the kitten's "Kitty" triggers.
  void TriggerStayTick(const engine::Object* other);
  void OnTriggerStay2D(engine::Collider2D* other) override;
};

}  // namespace ZEB
