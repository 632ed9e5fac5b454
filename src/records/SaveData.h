#pragma once
// The levels the player has cleared, kept in the save store under "ClearStageList", and those
// skipped past after failing them, under "SkippedStageList". The lists in memory are only as
// fresh as the last LoadData; every user reloads before it reads or adds.
#include <vector>

#include "src/framework/Singleton.h"

namespace ZEB {

class SaveData : public SingletonComponent<SaveData> {
 public:
  static constexpr const char* CLEAR_STAGE_LIST_KEY = "ClearStageList";
  static constexpr const char* SKIPPED_STAGE_LIST_KEY = "SkippedStageList";

  // The list itself: a change made through it stays in memory until the next load, and reaches
  // the store only with a later save.
  std::vector<int>& ClearStageList() { return _clearStageList; }
  void SetClearStageList(std::vector<int> list);

  void LoadData();
  // Appends a level id not yet in the stored list and saves the whole list, read and written in
  // one transaction; an id already there writes nothing. The list in memory becomes the stored
  // one (a change made in memory alone is dropped).
  void AddClearLevel(int i);
  // The levels skipped (a skipped level that is cleared later stays in it; clearing wins).
  const std::vector<int>& SkippedStageList() const { return _skippedStageList; }
  void AddSkippedLevel(int i);
  void FormatSaveData();

 protected:
  void OnCreate() override {}

 private:
  std::vector<int> _clearStageList;
  std::vector<int> _skippedStageList;
};

}  // namespace ZEB
