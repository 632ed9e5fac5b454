#pragma once
// The home scene's start-up: counts the start-up and enters the level after the last one the
// player reached.
#include "src/framework/Bases.h"

namespace ZEB {

class TheStartuper : public ZebComponent {
 public:
  void Awake() override;
};

}  // namespace ZEB
