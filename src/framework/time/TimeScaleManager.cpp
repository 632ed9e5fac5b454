/*
 * Changes the engine's time scale in two ways: a routine that holds a temporary scale for some
 * real seconds and then returns to 1, and a tween that fades to a value. A fade stops the routine,
 * and while curTween is set, new temporary scales are ignored. currentScale_ records the scale
 * last settled on here and is compared with the engine's to notice other changes.
 */
#include "src/framework/time/TimeScaleManager.h"

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "src/framework/log/Assert.h"

namespace KW {

namespace {
constexpr const char* kNegativeScale = "timeScaleが負になっています";
}

void TimeScaleManager::OnCreate() { currentScale_ = engine::Time::timeScale(); }

void TimeScaleManager::Set(float scale, float durationRealSec) {
  // A fade made with `unlock` false keeps curTween set after it completes, so it blocks this call
  // until Reset, teardown or a later unlocking fade clears it.
  if (curTween) return;
  if (scale <= 0) {
    Assert::UnReachable(kNegativeScale);
    return;
  }
  StartRoutine(scale, durationRealSec);
}

void TimeScaleManager::StartRoutine(float scale, float durationRealSec) {
  // The slower scale wins: while 0.2 is held, 0.5 is dropped, but 0.1 or another 0.2 replaces it
  // and starts a new wait.
  if (currentRoutine && currentScale_ < scale) return;
  StopScaleRoutine();
  currentRoutine = engine::Component::StartRoutine(ErTemporaryScale(scale, durationRealSec));
}

engine::Routine TimeScaleManager::ErTemporaryScale(float scale, float durationRealSec) {
  Assert::IsTrue(currentScale_ == engine::Time::timeScale());
  currentScale_ = scale;
  engine::Time::SetTimeScale(scale);
  co_await engine::WaitRealSeconds(durationRealSec);
  Assert::IsTrue(currentScale_ == engine::Time::timeScale());
  currentScale_ = 1.f;
  engine::Time::SetTimeScale(1.f);
  currentRoutine = {};
}

void TimeScaleManager::StopScaleRoutine() {
  if (currentRoutine) engine::Component::StopRoutine(currentRoutine);
  currentRoutine = {};
}

void TimeScaleManager::Fade(float endValue, float duration, bool unlock) {
  StopScaleRoutine();
  if (curTween) {
    curTween->Kill(true);
    curTween = nullptr;
  }
  auto tween = engine::Tweens::Float(currentScale_, endValue, duration, [](float v) { engine::Time::SetTimeScale(v); });
  tween->SetUpdate(engine::UpdateType::Unscaled).SetTarget(this).SetLink(*this);
  tween->OnComplete([this, endValue, unlock] {
    // Updated only on completion, so during the fade currentScale_ still holds the starting value.
    currentScale_ = endValue;
    if (unlock) curTween = nullptr;
  });
  curTween = tween;
}

void TimeScaleManager::Reset() {
  StopScaleRoutine();
  if (curTween) curTween->Kill(true);
  engine::Time::SetTimeScale(1.f);
  currentScale_ = 1.f;
  curTween = nullptr;
}

void TimeScaleManager::RefreshBattleSpeed() {
  // Resets to 1 only when no routine is running and the engine's scale is still the recorded one;
  // a scale set elsewhere is left alone.
  if (!currentRoutine && currentScale_ == engine::Time::timeScale()) {
    currentScale_ = 1.f;
    engine::Time::SetTimeScale(1.f);
  }
}

void TimeScaleManager::OnDisable() {
  // Deactivation ends the temporary-scale routine; end it as its wait would have.
  if (currentRoutine) {
    StopScaleRoutine();
    currentScale_ = 1.f;
    engine::Time::SetTimeScale(1.f);
  }
}

void TimeScaleManager::OnTeardown() {
  if (curTween) curTween->Kill(false);
  curTween = nullptr;
  StopScaleRoutine();
  currentScale_ = 1.f;
  engine::Time::SetTimeScale(1.f);
  SingletonComponent<TimeScaleManager>::OnTeardown();
}

}  // namespace KW
