/*
 * Runs the clear sequence as a routine on the kitten manager: a first delay, a pop-out for each
 * kitten in slot order, a pause, a head tilt for each, and then the call to the animals. Both
 * passes walk the manager's slots by index and read a slot again after each wait, since a kitten
 * can vanish in between. The goal boxes take part only through their labels, which climb one step
 * per kitten popped.
 */
#include "src/play/props/StKittyGoalAnim.h"

#include <algorithm>

#include "engine/core/Routine.h"
#include "engine/tween/Tweens.h"
#include "src/play/animal/StretchAnimalManager.h"
#include "src/play/kitty/Kitty.h"
#include "src/play/kitty/KittyManager.h"
#include "src/play/level/Config.h"
#include "src/play/props/GoalBoxManager.h"

namespace ZEB {
namespace {

// Searches the boxes' lists by raw pointer, comparing addresses only; null when there is no
// manager or no box caught the kitten.
GoalBox* BoxHolding(const Kitty& kitty) {
  GoalBoxManager* boxes = GoalBoxManager::Ins();
  if (!boxes) return nullptr;
  for (GoalBox* box : boxes->list)
    if (box &&
        std::any_of(box->kittyList.begin(), box->kittyList.end(), [&](const auto& k) { return k.raw() == &kitty; }))
      return box;
  return nullptr;
}

engine::Routine ErClear(const KittyManager& kitties) {
  const KW::QuickArray255<Kitty>& list = kitties.RList();
  co_await engine::WaitSeconds(KittyManager::faceUpDelay_First);
  for (int i = 0; i < KW::QuickArray255<Kitty>::MAX; ++i) {
    Kitty* k = list[i];
    // Empty slots are skipped before the wait, so gaps in the list add no delay.
    if (!k) continue;
    StKittyGoalAnim::DoFaceupAnim(*k);
    co_await engine::WaitSeconds(KittyManager::faceUpDelay_Each);
    // The box step for the kitten as it is after the wait (a destroyed one is skipped).
    if (Kitty* again = list[i])
      if (GoalBox* box = BoxHolding(*again)) box->FaceUp();
  }
  co_await engine::WaitSeconds(KittyManager::faceUpDuration);
  co_await engine::WaitSeconds(KittyManager::tiltNeckCutely_SpaceDuration);
  for (int i = 0; i < KW::QuickArray255<Kitty>::MAX; ++i) {
    if (!list[i]) continue;
    // Two frames pass before each tilt, so the kittens start one after another rather than
    // together.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    if (Kitty* k = list[i]) StKittyGoalAnim::TiltNeckCutely(*k);
  }
  if (StretchAnimalManager* animals = StretchAnimalManager::Ins()) animals->OnKittyEndSmile();
}

}  // namespace

void StKittyGoalAnim::PlayClear(KittyManager& kitties) { kitties.StartRoutine(ErClear(kitties)); }

void StKittyGoalAnim::DoFaceupAnim(Kitty& kitty) {
  const Data& data = Config();
  kitty.StartFaceUp();
  engine::Transform& t = kitty.transform();
  auto seq = engine::Tweens::Sequence();
  // The move is relative to where the kitten stands in the box, while the scale goes to an
  // absolute 1, undoing the shrink to 0.3 from the jump in. Join runs both at once.
  seq->Append(engine::Tweens::LocalMoveY(t, data.faceUpDy, data.faceUpDuration)
                  ->SetRelative()
                  .SetEase(engine::Ease::OutBack)
                  .shared_from_this())
      .Join(engine::Tweens::Scale(t, 1.f, data.faceUpDuration)->SetEase(engine::Ease::OutBack).shared_from_this());
  // Linking to the transform ties the tween's life to the kitten's.
  seq->SetTarget(&t).SetLink(t);
}

void StKittyGoalAnim::TiltNeckCutely(Kitty& kitty) {
  const Data& data = Config();
  kitty.OnTiltNeckCutelyStart();
  if (engine::Transform* neck = kitty.neckPoint.get())
    engine::Tweens::Rotate(*neck, {0, 0, data.tiltNeckCutely_Degree}, data.tiltNeckCutely_Duration);
}

}  // namespace ZEB
