/*
 * Copies both stored choices into fields at creation, and each setter writes field and store
 * together.
 */
#include "src/menus/ColorConfigParameter.h"

#include <algorithm>

#include "engine/store/PreferenceStore.h"

namespace ZEB {

void ColorConfigParameter::OnCreate() {
  _selectBGColor = std::max(0, engine::PreferenceStore::GetInt(BG_COLOR_KEY, 0));
  _selectStageColor = std::max(0, engine::PreferenceStore::GetInt(STAGE_COLOR_KEY, 0));
  // A stored 0 and a missing key both read as 0 above; HasKey tells them apart.
  bgColorChosen_ = engine::PreferenceStore::HasKey(BG_COLOR_KEY);
  stageColorChosen_ = engine::PreferenceStore::HasKey(STAGE_COLOR_KEY);
}

// Takes the number as given; ApplyChoice checks it against the palette when it is used.
void ColorConfigParameter::SetSelectBGColor(int v) {
  _selectBGColor = v;
  bgColorChosen_ = true;
  engine::PreferenceStore::SetInt(BG_COLOR_KEY, v);
}

void ColorConfigParameter::SetSelectStageColor(int v) {
  _selectStageColor = v;
  stageColorChosen_ = true;
  engine::PreferenceStore::SetInt(STAGE_COLOR_KEY, v);
}

}  // namespace ZEB
