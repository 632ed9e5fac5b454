#pragma once
// Lays its children out in rows of `columns` cells, in sibling order, and sizes itself to them; a
// child with a StageGridBand (a group's header, the coming-soon cell) takes a row of its own, of
// the band's height, centred; a child that is neither a card nor a band (a filler) takes no cell.
// Once laid out, it scrolls the list to the card asked for; the up and down arrow keys scroll it
// by a row, the mouse wheel by half a row a notch, Home and End to its ends.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/ScrollRect.h"

namespace ZEB {

class StageGridBand : public engine::Component {
 public:
  float height = 200;
  bool spansRow = true;  // takes the width of the row's cells (a header); else keeps its own
};

class StageGrid : public engine::Component {
 public:
  static constexpr glm::vec2 kCell{360, 430};
  static constexpr int kColumns = 3;            // on a portrait screen; a landscape one has more
  static constexpr float kRowsPerNotch = 0.5f;  // the mouse wheel's scroll

  engine::Ref<engine::ui::ScrollRect> scroll;
  int columns = kColumns;
  int scrollTo = -1;  // a card to bring into view (under its group's header where that fits), once

  void Update() override;
  void LateUpdate() override;

 private:
  float height_ = 0;  // of the laid-out grid
};

}  // namespace ZEB
