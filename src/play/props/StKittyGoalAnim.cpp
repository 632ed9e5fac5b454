/*
 * Starts the tweens of a cleared level's kittens. Each method first tells the kitten which pose
 * begins, then moves its transforms with the distances and durations from Config().
 */
#include "src/play/props/StKittyGoalAnim.h"

#include "engine/tween/Tweens.h"
#include "src/play/kitty/Kitty.h"
#include "src/play/level/Config.h"

namespace ZEB {

void StKittyGoalAnim::DoFaceupAnim(Kitty& kitty) {
  const Data& data = Config();
  kitty.StartFaceUp();
  engine::Transform& t = kitty.transform();
  auto seq = engine::Tweens::Sequence();
  // The move is relative, so the kitten rises by faceUpDy from where it stands, while Join grows
  // it to full scale over the same time.
  seq->Append(engine::Tweens::LocalMoveY(t, data.faceUpDy, data.faceUpDuration)->SetRelative().SetEase(engine::Ease::OutBack).shared_from_this())
      .Join(engine::Tweens::Scale(t, 1.f, data.faceUpDuration)->SetEase(engine::Ease::OutBack).shared_from_this());
  seq->SetTarget(&t).SetLink(t);
}

void StKittyGoalAnim::TiltNeckCutely(Kitty& kitty) {
  const Data& data = Config();
  kitty.OnTiltNeckCutelyStart();
  if (engine::Transform* neck = kitty.neckPoint.get())
    engine::Tweens::Rotate(*neck, {0, 0, data.tiltNeckCutely_Degree}, data.tiltNeckCutely_Duration);
}

}  // namespace ZEB
