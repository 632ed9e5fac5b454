#pragma once
// The tween runner: one per engine, made on first use. Each frame, after Update and the
// routines, it advances every running top-level tween (scaled ones by Time::deltaTime(),
// real-time ones by Time::unscaledDeltaTime()), in creation order. Tweens made during that
// pass start with the next frame. A tween whose linked object is gone is killed first; one
// whose callback throws is logged and killed.
#include <cstddef>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenSystem : public EngineSystem {
 public:
  ~TweenSystem() override;
  int Order() const override { return 0; }
  void FrameUpdate() override;

  // The running system of the current engine (made on first use).
  static TweenSystem& Get();
  // The ease of new tweens (out-quad unless changed); sequences start linear.
  static Ease DefaultEase();
  static void SetDefaultEase(Ease ease);

  void Add(const TweenPtr& tween);
  // Kills the top-level tweens of a target; returns how many.
  int Kill(const void* target, bool complete);
  int KillAll(bool complete);
  int Complete(const void* target);
  int Pause(const void* target);
  int Play(const void* target);
  // Active top-level tweens (of one target, or all for null).
  std::vector<TweenPtr> TweensOf(const void* target) const;
  int ActiveCount(const void* target = nullptr) const;
  bool IsTweening(const void* target) const;

 private:
  void Compact();
  std::vector<TweenPtr> tweens_;
  bool updating_ = false;
};

}  // namespace engine
