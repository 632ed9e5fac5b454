/*
 * Ties the shared colour page to the background's stored choice and applies a palette entry to the
 * render settings.
 */
#include "src/menus/BGColorChangeUI.h"

#include "engine/render/RenderSettings.h"
#include "src/menus/ColorConfigParameter.h"

namespace ZEB {

const ColorChangePage::StoredChoice& BGColorChangeUI::Choice() const {
  // Static, because Choice() hands out a reference that outlives the call.
  static constexpr StoredChoice choice{&ColorConfigParameter::SelectBGColor, &ColorConfigParameter::SetSelectBGColor,
                                       &ColorConfigParameter::BGColorChosen};
  return choice;
}

void BGColorChangeUI::Recolour(const ColorParams& entry) {
  engine::RenderSettings::SetSkybox(entry.skyBox);
  if (changeFog) engine::RenderSettings::SetFogColor(entry.color);
}

}  // namespace ZEB
