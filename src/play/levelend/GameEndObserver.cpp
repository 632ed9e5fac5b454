/*
 * Watches the running level and ends it. Update polls the kittens each frame: all of them ended
 * leads to OnGameClear, a stall to TryGameFailed, and the trigger callback leads there too when a
 * kitten falls in. hasEnd closes these paths after the first ending, while hasFailed lets GetMode
 * tell a failure from a clear. TryGameFailed shows the cue, waits in ErRetryAfterCue and then has
 * the NextSceneLoadHandler reload the scene.
 */
#include "src/play/levelend/GameEndObserver.h"

#include <string>

#include "engine/audio/ClipLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "src/framework/settings/KWGlobalSettings.h"
#include "src/play/EndLinks.h"
#include "src/play/LevelLinks.h"
#include "src/play/animal/StretchAnimalManager.h"
#include "src/play/kitty/Kitty.h"
#include "src/play/kitty/KittyManager.h"
#include "src/play/level/LevelManager.h"
#include "src/play/levelend/ClearTimer.h"
#include "src/play/levelend/FailureCue.h"
#include "src/play/levelend/GameClearScreen.h"
#include "src/play/levelend/NextSceneLoadHandler.h"
#include "src/play/props/GoalBoxManager.h"
#include "src/play/props/StKittyGoalAnim.h"
#include "src/play/props/Star.h"

namespace ZEB {

// Undoes the BecomeCurrent of OnCreate, so that this object does not stay the current level end
// once it is gone.
void GameEndObserver::OnTeardown() {
  StopBeingCurrent(*this);
  SingletonComponent::OnTeardown();
}

RetryMode GameEndObserver::GetMode() const {
  // Tested first because a failure sets hasEnd as well; the other order would report it as
  // AfterClear.
  if (hasFailed) return RetryMode::Fail;
  return hasEnd ? RetryMode::AfterClear : RetryMode::InPlaying;
}

void GameEndObserver::Update() {
  // Stands before the hasEnd test, so the key also works once the level is over.
  if (engine::Input::GetKeyDown(engine::Key::N) && !LevelLinks::IsCoveredByOverlay() &&
      KW::KWGlobalSettings::DebugKeysEnabled()) {
    engine::Log::Info("Nが押されたので次のレベルを読み込みました");
    if (GameClearScreen* clear = GameClearScreen::Ins(); clear && clear->nextSceneLoadHandler)
      clear->nextSceneLoadHandler->BeginNextLevel();
  }
  KittyManager* kittens = KittyManager::Ins();
  if (hasEnd || !kittens) return;
  if (kittens->IsAllEnd()) {
    // Set before OnGameClear, so that the calls made there already find the level ended, and the
    // next frame does not clear it a second time.
    hasEnd = true;
    OnGameClear();
    return;
  }
  const StretchAnimalManager* animals = StretchAnimalManager::Ins();
  if (stall_.Tick(*kittens, animals && animals->IsAnyHolding(), engine::Time::deltaTime())) {
    engine::Log::Info("level " + std::to_string(LevelManager::CurrentLevel) + ": no kitten can reach a box, " +
                      "nothing changed for " + std::to_string(static_cast<int>(StallWatch::STALL_SECONDS)) + " s");
    TryGameFailed(true);
  }
}

void GameEndObserver::OnGameClear() {
  if (ClearTimer* timer = ClearTimer::Ins()) {
    timer->isStop = true;
    timer->Refresh();
  }
  LevelLinks::PlayCentredSound(engine::clips::kClearSting);
  // Every star taken: the level's optional goal, marked beside the clear.
  const bool allStars = Star::CountInScene().All();
  if (GameClearScreen* clear = GameClearScreen::Ins()) clear->Show(allStars);
  if (GoalBoxManager* boxes = GoalBoxManager::Ins()) boxes->OnGameClear();
  // Needs no null test: Update, the sole caller, returns early when there is no KittyManager.
  StKittyGoalAnim::PlayClear(*KittyManager::Ins());
  EndLinks::AddClearLevel(LevelManager::CurrentLevel);
  if (allStars) EndLinks::AddAllStarLevel(LevelManager::CurrentLevel);
  // Tells a watcher of the log (the browser test, someone playing) that the level was won.
  engine::Log::Info("level " + std::to_string(LevelManager::CurrentLevel) + " cleared");
}

void GameEndObserver::OnTriggerEnter2D(engine::Collider2D* other) {
  if (hasEnd) return;
  Kitty* kitty = Kitty::GetByCollider(other);
  // Colliders that belong to no kitten are ignored, and a kitten that has already jumped into its
  // box can no longer fail the level.
  if (!kitty || kitty->hasJumpedIntoBox()) return;
  kitty->gameObject().SetActive(false);
  TryGameFailed(true);
}

void GameEndObserver::TryGameFailed(bool shake) {
  if (hasEnd) return;
  hasEnd = true;
  // Both flags are set before the retry begins, because BeginRetry reads GetMode and has to get
  // Fail from it.
  hasFailed = true;
  if (StretchAnimalManager* animals = StretchAnimalManager::Ins()) animals->RefreshLooks();
  FailureCue::ShowIfPresent();
  // The failure is heard as it happens; the retry that follows is only a scene change.
  EndLinks::PlayFailureSound();
  StartRoutine(ErRetryAfterCue(shake));
}

engine::Routine GameEndObserver::ErRetryAfterCue(bool shake) {
  co_await engine::WaitSeconds(FAILURE_PAUSE_SECONDS);
  if (nextSceneLoadHandler) nextSceneLoadHandler->BeginRetry(shake);
}

// Marks the failure and shows the cue, but plays no sound and starts no retry. The overload with
// shake adds the retry at once, without the pause that TryGameFailed leaves for the cue.
void GameEndObserver::DoGameFailed() {
  hasEnd = true;
  hasFailed = true;
  if (StretchAnimalManager* animals = StretchAnimalManager::Ins()) animals->RefreshLooks();
  FailureCue::ShowIfPresent();
}

void GameEndObserver::DoGameFailed(bool shake) {
  DoGameFailed();
  if (nextSceneLoadHandler) nextSceneLoadHandler->BeginRetry(shake);
}

}  // namespace ZEB
