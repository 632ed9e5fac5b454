#pragma once
// A kitten's legs: their sine swing, late in each frame.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "src/framework/ownership/AssistantComponent.h"

namespace ZEB {

class Kitty;

class Kitty_Leg : public AssistantComponent<Kitty> {
 public:
  std::vector<engine::Ref<engine::Transform>> looks;
  float intervalMaxSin = 0.4f;  // period, seconds
  float swingMaxSin = 25.f;     // amplitude, degrees
  int divide = 2;               // leg i is shifted by i / divide of a period
  float lapse = 0;
  float swingBaseSin = 0;  // rest angle, degrees

  void LateUpdate() override;
  void OnJumpAnimEnd();
};

}  // namespace ZEB
