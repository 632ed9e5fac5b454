/*
 * Decides once per level whether it was won or lost. Update polls the kittens for a win, while the
 * trigger and the failure methods report a loss. hasEnd closes the level to the other outcome in
 * Update, OnTriggerEnter2D and TryGameFailed; hasFailed then tells a loss from a win.
 */
#include "src/play/GameEndObserver.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "src/play/ClearTimer.h"
#include "src/play/GameClearScreen.h"
#include "src/play/Kitty.h"
#include "src/play/KittyManager.h"
#include "src/play/LevelManager.h"
#include "src/play/NextSceneLoadHandler.h"
#include "src/play/animal/StretchAnimalManager.h"
#include "src/play/props/GoalBoxManager.h"
#include "src/records/SaveData.h"

namespace ZEB {

// A failure sets hasEnd too, so hasFailed has to be tested first.
RetryMode GameEndObserver::GetMode() const {
  if (hasFailed) return RetryMode::Fail;
  return hasEnd ? RetryMode::AfterClear : RetryMode::InPlaying;
}

void GameEndObserver::Update() {
  if (engine::Input::GetKeyDown(engine::Key::N)) {
    engine::Log::Info("Nが押されたので次のレベルを読み込みました");
    if (GameClearScreen* clear = GameClearScreen::Ins(); clear && clear->nextSceneLoadHandler)
      clear->nextSceneLoadHandler->BeginNextLevel();
  }
  if (!hasEnd && KittyManager::Ins() && KittyManager::Ins()->IsAllEnd()) {
    // Set before the call, so that later frames do not clear the level again.
    hasEnd = true;
    OnGameClear();
  }
}

void GameEndObserver::OnGameClear() {
  if (ClearTimer* timer = ClearTimer::Ins()) {
    timer->isStop = true;
    timer->Refresh();
  }
  if (GameClearScreen* clear = GameClearScreen::Ins()) clear->Show();
  if (GoalBoxManager* boxes = GoalBoxManager::Ins()) boxes->OnGameClear();
  // Used without a null check: Update calls this method only after it has found the manager.
  KittyManager::Ins()->OnGameClear();
  if (SaveData* save = SaveData::Ins()) {
    // The stored records are read in before the new clear is added to them.
    save->LoadData();
    save->AddClearLevel(LevelManager::CurrentLevel);
  }
  // Tells a watcher of the log (the browser test, someone playing) that the level was won.
  engine::Log::Info("level " + std::to_string(LevelManager::CurrentLevel) + " cleared");
}

void GameEndObserver::OnTriggerEnter2D(engine::Collider2D* other) {
  if (hasEnd) return;
  Kitty* kitty = Kitty::GetByCollider(other);
  // A kitten that has already jumped into its box may touch this trigger without losing the level.
  if (!kitty || kitty->hasJumpedIntoBox()) return;
  kitty->gameObject().SetActive(false);
  TryGameFailed(true);
}

void GameEndObserver::TryGameFailed(bool shake) {
  if (hasEnd) return;
  hasEnd = true;
  hasFailed = true;
  if (StretchAnimalManager* animals = StretchAnimalManager::Ins()) animals->RefreshLooks();
  if (nextSceneLoadHandler) nextSceneLoadHandler->BeginRetry(shake);
}

// Has no hasEnd check, unlike TryGameFailed, so it marks the level failed even after a win. It
// starts no retry; the overload with shake does.
void GameEndObserver::DoGameFailed() {
  hasEnd = true;
  hasFailed = true;
  if (StretchAnimalManager* animals = StretchAnimalManager::Ins()) animals->RefreshLooks();
}

void GameEndObserver::DoGameFailed(bool shake) {
  DoGameFailed();
  if (nextSceneLoadHandler) nextSceneLoadHandler->BeginRetry(shake);
}

}  // namespace ZEB
