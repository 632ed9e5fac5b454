#pragma once
// A kitten's death: once; the level fails and every kitten freezes.
#include "engine/core/Routine.h"
#include "src/framework/ownership/AssistantComponent.h"

namespace ZEB {

class Kitty;

class Kitty_Dead : public AssistantComponent<Kitty> {
 public:
  bool isDead = false;
  // keepSimulate: the dying kitten keeps moving (thrown by an explode box) while the rest freeze.
  void OnDead(bool keepSimulate);

 private:
  engine::Routine ErDelay();
};

}  // namespace ZEB
