#pragma once
// On a placeholder stretch animal: swaps it for the animal model of a skin.
#include "engine/core/GameObject.h"
#include "src/framework/Bases.h"
#include "src/play/animal/StretchAnimal.h"

namespace ZEB {

class CatModelResetter : public ZebComponent {
 public:
  engine::Ref<StretchAnimal> cat;
  StretchAnimal* ModelReset(int index);
};

}  // namespace ZEB
