#include "src/records/SaveData.h"

#include "engine/core/Log.h"
#include "engine/store/SaveStore.h"

namespace ZEB {

void SaveData::SetClearStageList(std::vector<int> list) {
  _clearStageList = std::move(list);
  engine::SaveStore::SaveIntList(CLEAR_STAGE_LIST_KEY, _clearStageList);
}

void SaveData::LoadData() {
  _clearStageList = engine::SaveStore::LoadIntList(CLEAR_STAGE_LIST_KEY, {});
  _skippedStageList = engine::SaveStore::LoadIntList(SKIPPED_STAGE_LIST_KEY, {});
  _allStarStageList = engine::SaveStore::LoadIntList(ALL_STAR_STAGE_LIST_KEY, {});
}

void SaveData::AddClearLevel(int i) {
  // Another game on the same data directory may have cleared a level since LoadData: the add
  // reads the stored list again under the write lock and builds on that.
  _clearStageList = engine::SaveStore::AddToIntList(CLEAR_STAGE_LIST_KEY, {}, i);
}

void SaveData::AddSkippedLevel(int i) {
  _skippedStageList = engine::SaveStore::AddToIntList(SKIPPED_STAGE_LIST_KEY, {}, i);
}

void SaveData::AddAllStarLevel(int i) {
  _allStarStageList = engine::SaveStore::AddToIntList(ALL_STAR_STAGE_LIST_KEY, {}, i);
}

void SaveData::FormatSaveData() {
  engine::Log::Info("セーブデータを初期化しました...");
  SetClearStageList({});
  _skippedStageList.clear();
  engine::SaveStore::SaveIntList(SKIPPED_STAGE_LIST_KEY, _skippedStageList);
  _allStarStageList.clear();
  engine::SaveStore::SaveIntList(ALL_STAR_STAGE_LIST_KEY, _allStarStageList);
}

}  // namespace ZEB
