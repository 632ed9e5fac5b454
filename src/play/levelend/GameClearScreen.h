#pragma once
// The clear screen: the clear time, a star badge when every star of the level was taken, the
// app-rating prompt, the prize gauge, a newly reached
// skin, and the retry and next-level controls shown once the gauge has filled.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "src/framework/Singleton.h"

namespace ZEB {

class NextSceneLoadHandler;

class GameClearScreen : public SingletonComponent<GameClearScreen> {
 public:
  engine::Ref<engine::ui::Text> newRecord;
  engine::Ref<engine::ui::Text> score;
  engine::Ref<engine::GameObject> screen;
  engine::Ref<NextSceneLoadHandler> nextSceneLoadHandler;
  engine::Ref<engine::GameObject> button;
  engine::Ref<engine::GameObject> starBadge;  // shown when every star was taken

  void Show(bool allStars = false);
  // Offers the lowest-index skin unlocked by this level that the player does not have yet.
  void CheckUnlockSkin();
  void RetryLevel();
  void GotoNextLevel();
  // The prize gauge for a cleared level counts the levels from the last prize level before it
  // (0 at first) to the next prize still to come, so it is full exactly when this level's clear
  // offers a skin. `prizeLevels`: every skin's unlock level; `pendingLevels`: those of skins not
  // unlocked yet. No prize to come: the gauge counts runs of five levels instead.
  struct PrizeStep {
    int from = 0, to = 0;  // percent before and after this clear
  };
  static PrizeStep PrizeStepAt(int level, const std::vector<int>& prizeLevels, const std::vector<int>& pendingLevels);

 protected:
  void OnCreate() override {}

 private:
  // Per skin from 1: its unlock level, and the same or -1 once it is unlocked.
  struct Prizes {
    std::vector<int> levels, pendingLevels;
  };
  static Prizes ReadPrizes();
  engine::Routine ErPrize();
};

}  // namespace ZEB
