#include "src/records/SkinSaveData.h"

#include "engine/store/SaveStore.h"

namespace ZEB {

void SkinSaveData::SetSelectSkinSeq(int seq) {
  _selectSkinSeq = seq;
  engine::SaveStore::SaveInt(SELECT_SKIN_SEQ_KEY, _selectSkinSeq);
}

void SkinSaveData::LoadSaveData() {
  _selectSkinSeq = engine::SaveStore::LoadInt(SELECT_SKIN_SEQ_KEY, 0);
  // With nothing stored, skin 0 is both chosen and unlocked.
  _unlockedSkinNumList = engine::SaveStore::LoadIntList(UNLOCKED_SKIN_NUM_LIST_KEY, {0});
}

void SkinSaveData::AddUnlockSkin(int skinSeq) {
  // Read again under the write lock: another game may have unlocked a skin meanwhile.
  _unlockedSkinNumList = engine::SaveStore::AddToIntList(UNLOCKED_SKIN_NUM_LIST_KEY, {0}, skinSeq);
}

void SkinSaveData::FormatSaveData() {
  SetSelectSkinSeq(0);
  _unlockedSkinNumList = {0};
  engine::SaveStore::SaveIntList(UNLOCKED_SKIN_NUM_LIST_KEY, _unlockedSkinNumList);
}

}  // namespace ZEB
