#pragma once
// The parts of a kitten that its Kitty reaches: death, legs, ground contact.
#include "engine/core/Object.h"
#include "src/framework/ownership/AssistantHolder.h"
#include "src/play/kitty/Kitty_Dead.h"
#include "src/play/kitty/Kitty_Detector.h"
#include "src/play/kitty/Kitty_Leg.h"

namespace ZEB {

class KittyHolder : public AssistantHolder {
 public:
  engine::Ref<Kitty_Dead> dead;
  engine::Ref<Kitty_Leg> leg;
  engine::Ref<Kitty_Detector> detector;
  void Wire(Hidden::OwnerComponentBase& owner) override;
};

}  // namespace ZEB
