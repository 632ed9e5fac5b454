#pragma once
// The levels the player has cleared, kept in the save store under "ClearStageList", those
// skipped past after failing them, under "SkippedStageList", and those cleared with every star
// taken, under "AllStarStageList" (a store without it reads as no such level). The lists in memory are only as
// fresh as the last LoadData; every user reloads before it reads or adds.
#include <vector>

#include "src/framework/Singleton.h"

namespace ZEB {

class SaveData : public SingletonComponent<SaveData> {
 public:
  static constexpr const char* CLEAR_STAGE_LIST_KEY = "ClearStageList";
  static constexpr const char* SKIPPED_STAGE_LIST_KEY = "SkippedStageList";
  static constexpr const char* ALL_STAR_STAGE_LIST_KEY = "AllStarStageList";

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
  // The levels cleared with every star taken; the add reads and writes the stored list in one
  // transaction, as AddClearLevel does.
  const std::vector<int>& AllStarStageList() const { return _allStarStageList; }
  void AddAllStarLevel(int i);
  void FormatSaveData();

 protected:
  void OnCreate() override {}

 private:
  std::vector<int> _clearStageList;
  std::vector<int> _skippedStageList;
  std::vector<int> _allStarStageList;
};

}  // namespace ZEB
