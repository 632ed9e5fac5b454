#pragma once
// The stretch animal's holder: its face and its two kinds of legs.
#include "engine/core/Object.h"
#include "src/framework/ownership/AssistantHolder.h"

namespace ZEB {

class StretchAnimal_Face;
class StretchAnimal_FrontLeg;
class StretchAnimal_BackLeg;

class StretchAnimal_Holder : public AssistantHolder {
 public:
  engine::Ref<StretchAnimal_Face> face;
  engine::Ref<StretchAnimal_FrontLeg> frontLeg;
  engine::Ref<StretchAnimal_BackLeg> backLeg;

  void Wire(Hidden::OwnerComponentBase& owner) override;
};

}  // namespace ZEB
