/*
 * Keeps the list of kittens, starts them together and runs the closing animation. OnGameClear
 * starts a routine that lifts the kittens one after another, waits, tilts their necks in the same
 * order and finally tells the StretchAnimalManager.
 */
#include "src/play/kitty/KittyManager.h"

#include "engine/core/Application.h"
#include "src/play/animal/StretchAnimalManager.h"
#include "src/play/level/Config.h"
#include "src/play/props/GoalBox.h"
#include "src/play/props/StKittyGoalAnim.h"

namespace ZEB {

void KittyManager::OnCreate() {
  engine::Application::SetTargetFrameRate(30);
  // The statics outlive the manager, so later levels reuse the first values; the frame rate above
  // is set for each manager.
  if (staticInit) return;
  staticInit = true;
  const Data& data = Config();
  faceUpDelay_First = data.faceUpDelay_First;
  faceUpDelay_Each = data.faceUpDelay_Each;
  faceUpDuration = data.faceUpDuration;
  tiltNeckCutely_SpaceDuration = data.tiltNeckCutely_SpaceDuration;
}

void KittyManager::Begin() {
  for (Kitty* k : list)
    if (k) k->Begin();
}

bool KittyManager::IsAllEnd() const {
  // Kittens join in their Start, so an empty list means none has joined yet and must not count as
  // a win.
  if (list.Count() == 0) return false;
  for (const Kitty* k : list)
    if (k && !k->isInBox() && !k->isEnemy) return false;
  return true;
}

void KittyManager::OnGameClear() { StartRoutine(ErDoFaceUpAnim()); }

engine::Routine KittyManager::ErDoFaceUpAnim() {
  co_await engine::WaitSeconds(faceUpDelay_First);
  // Walks the slots by index because the list may change during the waits. Empty slots cost no
  // time: three kittens take faceUpDelay_First plus three times faceUpDelay_Each.
  for (int i = 0; i < KW::QuickArray255<Kitty>::MAX; ++i) {
    Kitty* k = list[i];
    if (!k) continue;
    StKittyGoalAnim::DoFaceupAnim(*k);
    co_await engine::WaitSeconds(faceUpDelay_Each);
    // The box step for the kitten as it is after the wait (a destroyed one is skipped).
    if (Kitty* again = list[i]; again && again->goalBox) again->goalBox->FaceUp();
  }
  co_await engine::WaitSeconds(faceUpDuration);
  co_await engine::WaitSeconds(tiltNeckCutely_SpaceDuration);
  for (int i = 0; i < KW::QuickArray255<Kitty>::MAX; ++i) {
    if (!list[i]) continue;
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    // Read again because the kitten may have gone during the two frames.
    if (Kitty* k = list[i]) StKittyGoalAnim::TiltNeckCutely(*k);
  }
  if (StretchAnimalManager* animals = StretchAnimalManager::Ins()) animals->OnKittyEndSmile();
}

}  // namespace ZEB
