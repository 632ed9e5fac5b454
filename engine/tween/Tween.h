#pragma once
// Tweens: a value animated from its start to an end over a duration, eased, with a delay,
// loops, callbacks and kill actions; and sequences that place tweens, intervals and callbacks
// on one timeline. The tween system (TweenSystem) advances every running tween once per frame,
// after Update and the routines: scaled tweens by the scaled frame time (the default), real-time
// ones by the unscaled frame time, so they keep running while the time scale is 0.
//
// A tween is held through a shared pointer (TweenPtr) and stays readable after it ends:
// IsActive() tells whether it still runs. Its callbacks are released when it is killed.
// A tween linked to a scene object (every shortcut of Tweens links its target) is killed
// quietly, its kill action included, as soon as the object is destroyed.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo };
// Scaled: by the scaled frame time. Unscaled: by the real frame time, independent of the scale.
enum class UpdateType { Scaled, Unscaled };

class Tween;
class Sequence;
using TweenPtr = std::shared_ptr<Tween>;
using SequencePtr = std::shared_ptr<Sequence>;
using TweenCallback = std::function<void()>;

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;
  virtual ~Tween() = default;

  // Settings; each takes effect for a tween that has not started yet (delay, loops, ease,
  // relative) or at once (update type, target, link, callbacks).
  Tween& SetEase(Ease ease, float overshoot = kEaseDefault, float period = 0.f);
  Tween& SetEase(AnimationCurve curve);  // progress = the curve over its own time span
  Tween& SetDelay(float seconds);
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: for ever
  Tween& SetRelative(bool relative = true);                       // the end value is an offset from the start
  Tween& SetUpdate(UpdateType type);
  Tween& SetUpdate(bool independentOfTimeScale);
  Tween& SetTarget(const void* target);  // what Tweens::Kill(target) finds it by
  Tween& SetLink(const Object& object);  // killed when the object is destroyed
  Tween& SetAutoKill(bool autoKill);     // false: stays alive (paused at its end) when complete

  Tween& OnStart(TweenCallback callback);         // once, when it first leaves its delay
  Tween& OnUpdate(TweenCallback callback);        // after every step
  Tween& OnStepComplete(TweenCallback callback);  // at the end of every loop
  Tween& OnComplete(TweenCallback callback);      // at the end of the last loop
  Tween& OnKill(TweenCallback callback);          // when killed, also after completing

  // Control. Kill(true) first completes the tween (see Complete). A tween inside a sequence is
  // controlled through its sequence and refuses these.
  void Kill(bool complete = false);
  // Jumps to the end: end values applied, the completion callback run. Callbacks placed inside
  // a sequence run only when `withCallbacks` is set. An endless loop cannot complete.
  void Complete(bool withCallbacks = false);
  void Pause();
  void Play();
  void TogglePause();
  // Back to the start (start values applied, delay included) and playing.
  void Restart(bool includeDelay = true);
  // To `seconds` after the delay (loops included), running the callbacks met on the way.
  void Goto(float seconds, bool andPlay = false);

  // State.
  bool IsActive() const { return !killed_; }
  bool IsPlaying() const { return !killed_ && playing_ && !complete_; }
  bool IsComplete() const { return complete_; }
  bool IsNested() const { return nested_; }
  bool HasStarted() const { return started_; }
  float Delay() const { return delay_; }
  float Duration(bool includeLoops = true) const;  // infinite for endless loops
  float Elapsed(bool includeLoops = true) const;
  float ElapsedPercentage(bool includeLoops = true) const;
  int CompletedLoops() const { return completedLoops_; }
  int Loops() const { return loops_; }
  const void* target() const { return target_; }
  UpdateType updateType() const { return updateType_; }

  // The system's step: advances by dt seconds of its update type. Engine internal.
  void Advance(float dt);
  // True once a linked object has been destroyed.
  bool LinkBroken() const { return link_ && !link_->alive; }

 protected:
  explicit Tween(float duration);

  // First time out of the delay: read start values. False: the target is gone, the tween dies.
  virtual bool Startup() { return true; }
  // Shows the state at `position` seconds into the current loop (0..duration).
  virtual void ApplyAt(float position, bool runCallbacks) = 0;
  // A sequence rewinds its children when a restart loop begins.
  virtual void OnLoopRestart() {}
  // Shows the start again (Restart).
  virtual void Rewind();
  // Drops callbacks and captured state once killed.
  virtual void Release();

  // The eased progress for a linear progress in 0..1.
  float EaseValue(float t) const;
  bool relative() const { return relative_; }

  float duration_;
  Ease ease_;

 private:
  friend class Sequence;
  void SetTime(float time, bool runCallbacks);
  void GotoElapsed(float elapsed, bool runCallbacks);
  static void Fire(const TweenCallback& callback);

  float overshoot_ = kEaseDefault;
  float period_ = 0;
  std::optional<AnimationCurve> curve_;
  float delay_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  bool relative_ = false;
  UpdateType updateType_ = UpdateType::Scaled;
  const void* target_ = nullptr;
  std::shared_ptr<LifeToken> link_;
  bool autoKill_ = true;

  TweenCallback onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;

  float time_ = 0;  // since creation, delay included
  int completedLoops_ = 0;
  bool started_ = false;
  bool complete_ = false;
  bool killed_ = false;
  bool playing_ = true;
  bool nested_ = false;
};

// A tween that animates values through closures: `startup` reads the start values (false when
// the target is gone), `apply` shows the eased progress (0 at the start, 1 at the end).
class Tweener : public Tween {
 public:
  using Startup_ = std::function<bool(bool relative)>;
  using Apply_ = std::function<void(float eased)>;
  Tweener(float duration, Startup_ startup, Apply_ apply);

 protected:
  bool Startup() override;
  void ApplyAt(float position, bool runCallbacks) override;
  void Release() override;

 private:
  Startup_ startup_;
  Apply_ apply_;
};

// Tweens, intervals and callbacks on one timeline. A sequence runs linearly unless given an
// ease; it takes its update type from itself, not from its children.
class Sequence : public Tween {
 public:
  Sequence();

  // After everything appended so far.
  Sequence& Append(const TweenPtr& tween);
  // At the start time of the element appended or joined last, so both run together.
  Sequence& Join(const TweenPtr& tween);
  // At a given time (seconds from the sequence's start).
  Sequence& Insert(float atSeconds, const TweenPtr& tween);
  // Before everything, shifting what is there by the tween's length.
  Sequence& Prepend(const TweenPtr& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(TweenCallback callback);
  Sequence& JoinCallback(TweenCallback callback);
  Sequence& InsertCallback(float atSeconds, TweenCallback callback);
  Sequence& PrependCallback(TweenCallback callback);

 protected:
  void ApplyAt(float position, bool runCallbacks) override;
  void OnLoopRestart() override;
  void Rewind() override;
  void Release() override;

 private:
  struct Element {
    float start = 0;
    TweenPtr tween;          // or
    TweenCallback callback;  // a call at `start`
    bool done = false;       // reached its end in the current loop
    float Span() const;
  };
  bool CanAdd(const TweenPtr& tween) const;
  void Place(float start, const TweenPtr& tween);
  void Shift(float seconds);

  std::vector<Element> elements_;
  float lastStart_ = 0;  // where Join puts things
  float lastPosition_ = 0;
};

}  // namespace engine
