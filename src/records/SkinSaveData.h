#pragma once
// The chosen skin ("SelectSkinSeq") and the unlocked skins ("UnlockedSkinNumList"), as indices
// into Data.modelParams, kept in the save store. Nothing is loaded at creation: until the first
// LoadSaveData the unlocked list is empty and even skin 0 reads as locked.
#include <vector>

#include "src/framework/Singleton.h"

namespace ZEB {

class SkinSaveData : public SingletonComponent<SkinSaveData> {
 public:
  static constexpr const char* SELECT_SKIN_SEQ_KEY = "SelectSkinSeq";
  static constexpr const char* UNLOCKED_SKIN_NUM_LIST_KEY = "UnlockedSkinNumList";

  int SelectSkinSeq() const { return _selectSkinSeq; }
  void SetSelectSkinSeq(int seq);
  const std::vector<int>& UnlockedSkinNumList() const { return _unlockedSkinNumList; }

  void LoadSaveData();
  // Appends a skin index not yet in the stored list and saves the whole list, read and written
  // in one transaction; one already there writes nothing. The list in memory becomes the stored one.
  void AddUnlockSkin(int skinSeq);
  void FormatSaveData();

 protected:
  void OnCreate() override {}

 private:
  int _selectSkinSeq = 0;
  std::vector<int> _unlockedSkinNumList;
};

}  // namespace ZEB
