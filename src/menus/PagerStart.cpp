/*
 * Loads the save data before reading the chosen skin, then opens the pager on it.
 */
#include "src/menus/PagerStart.h"

#include <algorithm>

#include "src/play/skin/SkinTable.h"
#include "src/records/SkinSaveData.h"

namespace ZEB {

void PagerStart::Start() {
  int chosen = 0;
  if (SkinSaveData* skins = SkinSaveData::Ins()) {
    skins->LoadSaveData();
    chosen = skins->SelectSkinSeq();
  }
  // An empty skin table still gives the valid range 0 to 0.
  if (pager) pager->Init(chosen, 0, std::max(0, SkinTable::Count() - 1));
}

}  // namespace ZEB
