#pragma once
// Loads the scene `nextSceneName` (replacing the open scenes) `sec` scaled seconds after its
// creation.
#include <string>

#include "engine/core/Routine.h"
#include "src/framework/Bases.h"

namespace ZEB {

class AutoTransition : public ZebComponent {
 public:
  float sec = 0.f;
  std::string nextSceneName;

  void Awake() override;

 private:
  engine::Routine ErTransition();
};

}  // namespace ZEB
