#pragma once
// Lays its children out in rows of three cells, in sibling order, and sizes itself to them.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace ZEB {

class StageGrid : public engine::Component {
 public:
  static constexpr glm::vec2 kCell{360, 430};
  static constexpr int kColumns = 3;

  void LateUpdate() override;
};

}  // namespace ZEB
