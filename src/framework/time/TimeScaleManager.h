#pragma once
// Owner of the engine's global time scale. Set() applies a temporary scale for some seconds of
// real time and then returns to 1 (the slower of two overlapping requests wins); Fade() moves
// the scale to a value over real time and locks out Set() while it holds (until Reset, or for
// good with unlock = false). One scale is in force at a time; requests do not stack.
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "src/framework/Singleton.h"

namespace KW {

class TimeScaleManager : public SingletonComponent<TimeScaleManager> {
 public:
  float currentScale() const { return currentScale_; }
  void SetCurrentScale(float scale) { currentScale_ = scale; }

  // The scale for durationRealSec seconds of real time, then 1. Refused while a fade holds the
  // lock, and (with an assertion) for a scale of 0 or less.
  void Set(float scale, float durationRealSec);
  // Set's arbitration without its checks: a running request with a smaller scale wins;
  // otherwise the new request replaces it and its wait starts again.
  void StartRoutine(float scale, float durationRealSec);
  // Fades the scale from the current one to endValue over `duration` real seconds (default
  // ease); a previous fade is completed first. With unlock the lock ends with the fade.
  void Fade(float endValue, float duration, bool unlock);
  // Everything back to 1: routine stopped, fade completed, lock released.
  void Reset();
  void RefreshBattleSpeed();
  float GetBattleSpeed() const { return 1.f; }

  bool IsRoutineRunning() const { return static_cast<bool>(currentRoutine); }
  bool IsLocked() const { return static_cast<bool>(curTween); }

  engine::RoutineHandle currentRoutine;
  engine::TweenPtr curTween;

 protected:
  void OnCreate() override;
  void OnTeardown() override;
  void OnDisable() override;

 private:
  engine::Routine ErTemporaryScale(float scale, float durationRealSec);
  void StopScaleRoutine();

  float currentScale_ = 1.f;
};

}  // namespace KW
