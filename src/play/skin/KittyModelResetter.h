#pragma once
// On a placeholder kitten: swaps it for the kitten model of a skin.
#include "engine/core/GameObject.h"
#include "src/framework/Bases.h"
#include "src/play/kitty/Kitty.h"

namespace ZEB {

class KittyModelResetter : public ZebComponent {
 public:
  engine::Ref<Kitty> kitty;
  Kitty* ModelReset(int index);
};

}  // namespace ZEB
