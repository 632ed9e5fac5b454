/*
 * Supplies the stage colour page's own parts: Choice points at the configuration members that
 * read, store and flag the picked colour, and Recolour writes an entry's colour into each shared
 * material, skipping empty ones.
 */
#include "src/menus/StageColorChangeUI.h"

#include "src/menus/ColorConfigParameter.h"

namespace ZEB {

const ColorChangePage::StoredChoice& StageColorChangeUI::Choice() const {
  static constexpr StoredChoice choice{&ColorConfigParameter::SelectStageColor,
                                       &ColorConfigParameter::SetSelectStageColor,
                                       &ColorConfigParameter::StageColorChosen};
  return choice;
}

void StageColorChangeUI::Recolour(const ColorParams& entry) {
  for (const auto& m : stageMaterials)
    if (m) m->color = entry.color;
}

}  // namespace ZEB
