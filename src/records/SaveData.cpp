#include "src/records/SaveData.h"

#include "engine/core/Log.h"
#include "engine/store/SaveStore.h"

namespace ZEB {

void SaveData::SetClearStageList(std::vector<int> list) {
  _clearStageList = std::move(list);
  engine::SaveStore::SaveIntList(CLEAR_STAGE_LIST_KEY, _clearStageList);
}

void SaveData::LoadData() { _clearStageList = engine::SaveStore::LoadIntList(CLEAR_STAGE_LIST_KEY, {}); }

void SaveData::AddClearLevel(int i) {
  // Another game on the same data directory may have cleared a level since LoadData: the add
  // reads the stored list again under the write lock and builds on that.
  _clearStageList = engine::SaveStore::AddToIntList(CLEAR_STAGE_LIST_KEY, {}, i);
}

void SaveData::FormatSaveData() {
  engine::Log::Info("セーブデータを初期化しました...");
  SetClearStageList({});
}

}  // namespace ZEB
