#pragma once
// The clear screen: the clear time, the app-rating prompt, the prize gauge, a newly reached
// skin, and the retry and next-level controls shown once the gauge has filled.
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

  void Show();
  // Offers the lowest-index skin unlocked by this level that the player does not have yet.
  void CheckUnlockSkin();
  void RetryLevel();
  void GotoNextLevel();
  // The prize gauge's fill for a cleared level: 20, 40, 60, 80, 100, then 20 again.
  static int PrizePercent(int level);

 protected:
  void OnCreate() override {}

 private:
  engine::Routine ErPrize();
};

}  // namespace ZEB
