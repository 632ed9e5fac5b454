/*
 * Runs tweens and sequences of them over time. Advance, Goto and Complete end in SetTime, which
 * starts the tween once its delay has passed; GotoElapsed then works out loop and position, and
 * ApplyAt shows it, in a Tweener through its apply function and in a Sequence by setting the time
 * of its elements. time_ counts from the start of the delay, and completedLoops_ remembers which
 * loop ends are behind. A callback may kill the tween, so killed_ is looked at again after it
 * returns.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// A frame that crosses more loop ends than this only reports the last ones.
constexpr int kMaxLoopsPerStep = 64;
}  // namespace

Tween::Tween(float duration) : duration_(std::max(0.f, duration)), ease_(TweenSystem::DefaultEase()) {}

Tween& Tween::SetEase(Ease ease, float overshoot, float period) {
  ease_ = ease;
  overshoot_ = overshoot;
  period_ = period;
  // EaseValue prefers a curve when there is one, so it has to go for the named ease to count.
  curve_.reset();
  return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
  curve_ = std::move(curve);
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // Fixed from the start on, because elapsed time is time_ minus delay_.
  if (!started_) delay_ = std::max(0.f, seconds);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (started_) return *this;
  loops_ = loops < 0 ? -1 : std::max(1, loops);
  loopType_ = type;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (!started_) relative_ = relative;
  return *this;
}

Tween& Tween::SetUpdate(UpdateType type) {
  updateType_ = type;
  return *this;
}

Tween& Tween::SetUpdate(bool independentOfTimeScale) {
  return SetUpdate(independentOfTimeScale ? UpdateType::Unscaled : UpdateType::Scaled);
}

Tween& Tween::SetTarget(const void* target) {
  target_ = target;
  return *this;
}

Tween& Tween::SetLink(const Object& object) {
  link_ = object.lifeToken();
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  autoKill_ = autoKill;
  return *this;
}

Tween& Tween::OnStart(TweenCallback c) {
  onStart_ = std::move(c);
  return *this;
}
Tween& Tween::OnUpdate(TweenCallback c) {
  onUpdate_ = std::move(c);
  return *this;
}
Tween& Tween::OnStepComplete(TweenCallback c) {
  onStepComplete_ = std::move(c);
  return *this;
}
Tween& Tween::OnComplete(TweenCallback c) {
  onComplete_ = std::move(c);
  return *this;
}
Tween& Tween::OnKill(TweenCallback c) {
  onKill_ = std::move(c);
  return *this;
}

void Tween::Fire(const TweenCallback& callback) {
  if (callback) {
    const TweenCallback copy = callback;  // the callback may replace or release itself
    copy();
  }
}

float Tween::Duration(bool includeLoops) const {
  if (!includeLoops) return duration_;
  if (loops_ < 0) return kInfinity;
  return duration_ * static_cast<float>(loops_);
}

float Tween::Elapsed(bool includeLoops) const {
  const float e = std::max(0.f, time_ - delay_);
  if (includeLoops || duration_ <= 0) return includeLoops ? std::min(e, Duration(true)) : 0.f;
  // Once complete, all loops are counted, and the subtraction below would give 0 for a tween
  // standing at its end.
  if (complete_) return duration_;
  return e - duration_ * static_cast<float>(completedLoops_);
}

float Tween::ElapsedPercentage(bool includeLoops) const {
  const float d = Duration(includeLoops);
  if (std::isinf(d)) return 0.f;
  if (d <= 0) return complete_ ? 1.f : 0.f;
  return std::clamp(Elapsed(includeLoops) / d, 0.f, 1.f);
}

float Tween::EaseValue(float t) const {
  if (curve_) {
    const float start = curve_->StartTime(), end = curve_->EndTime();
    // Progress is spread over the curve's own time range: keys from 1 to 3 are read at 2 when t is
    // 0.5.
    return curve_->Evaluate(start + t * (end - start));
  }
  return Evaluate(ease_, t, overshoot_, period_);
}

void Tween::Advance(float dt) {
  // A nested tween gets its time from its sequence through SetTime; advancing it here too would
  // pull it off that timeline.
  if (killed_ || !playing_ || complete_ || nested_) return;
  SetTime(time_ + dt, true);
}

void Tween::SetTime(float time, bool runCallbacks) {
  if (killed_) return;
  time_ = std::max(0.f, time);
  if (!started_) {
    // Nothing is shown during the delay of a first run; once started, a time inside the delay
    // shows the beginning instead.
    if (time_ < delay_) return;
    started_ = true;
    if (!Startup()) {
      if (nested_) {
        complete_ = true;  // nothing left to show; the sequence goes on
      } else {
        Kill(false);
      }
      return;
    }
    Fire(onStart_);
    if (killed_) return;
  }
  GotoElapsed(std::max(0.f, time_ - delay_), runCallbacks);
}

// Moves to a time counted from the end of the delay. With a duration of 2 and 3 loops, 5 seconds
// are loop index 2 at position 1. runCallbacks is only passed on to ApplyAt, where a Sequence uses
// it for its callback elements; the tween's own callbacks fire either way.
void Tween::GotoElapsed(float elapsed, bool runCallbacks) {
  const bool endless = loops_ < 0;
  const bool wasComplete = complete_;
  if (duration_ <= 0) {
    // No length: every loop ends at once.
    ApplyAt(0, runCallbacks);
    if (killed_) return;
    if (!endless) {
      completedLoops_ = loops_;
      complete_ = true;
    }
  } else {
    const float total = Duration(true);
    int loops;
    float position;
    if (!endless && elapsed >= total) {
      loops = loops_;
      // At 6 seconds of that example the division would give the start of a fourth loop, so the
      // end of the last one is set by hand.
      position = duration_;
      complete_ = true;
    } else {
      loops = static_cast<int>(std::floor(elapsed / duration_));
      position = elapsed - static_cast<float>(loops) * duration_;
      complete_ = false;
    }
    // Loop ends crossed since the last step: finish the loop, report it, start the next.
    const int crossTo = complete_ ? loops - 1 : loops;
    // The counter jumps ahead by whole loops, so the odd and even loops of a yoyo stay right: 100
    // ends crossed from 0 set it to 36 and run the last 64.
    if (crossTo - completedLoops_ > kMaxLoopsPerStep) completedLoops_ = crossTo - kMaxLoopsPerStep;
    while (completedLoops_ < crossTo) {
      const bool yoyoBack = loopType_ == LoopType::Yoyo && (completedLoops_ % 2 == 1);
      ApplyAt(yoyoBack ? 0.f : duration_, runCallbacks);
      if (killed_) return;
      ++completedLoops_;
      Fire(onStepComplete_);
      if (killed_) return;
      // Lets a Sequence set its elements back; a yoyo plays them backwards instead.
      if (loopType_ == LoopType::Restart) OnLoopRestart();
    }
    if (!complete_ && loops < completedLoops_) completedLoops_ = loops;  // moved backwards
    const int loopIndex = complete_ ? loops - 1 : loops;
    const bool backwards = loopType_ == LoopType::Yoyo && (loopIndex % 2 == 1);
    ApplyAt(backwards ? duration_ - position : position, runCallbacks);
    if (killed_) return;
    if (complete_) completedLoops_ = loops;
  }
  Fire(onUpdate_);
  if (killed_) return;
  // The end is reported once, on the step that arrives there. The last loop was left out of the
  // while loop, so its step callback comes here; a tween without length has none.
  if (complete_ && !wasComplete) {
    if (duration_ > 0) Fire(onStepComplete_);
    if (killed_) return;
    Fire(onComplete_);
    if (killed_) return;
    // A nested tween stays alive, as its sequence may play it again.
    if (autoKill_ && !nested_) Kill(false);
  }
}

void Tween::Kill(bool complete) {
  if (killed_) return;
  if (nested_) {
    Log::Warning("a tween inside a sequence cannot be killed on its own; kill its sequence");
    return;
  }
  if (complete && !complete_) {
    const bool autoKill = autoKill_;
    autoKill_ = false;  // finish here, then kill below
    Complete();
    autoKill_ = autoKill;
    if (killed_) return;
  }
  // Set before onKill_ fires, so a Kill from inside it returns at once; Release comes last because
  // it drops onKill_ too.
  killed_ = true;
  playing_ = false;
  Fire(onKill_);
  Release();
}

void Tween::Complete(bool withCallbacks) {
  if (killed_ || complete_ || loops_ < 0) return;
  if (nested_) {
    Log::Warning("a tween inside a sequence cannot be completed on its own; complete its sequence");
    return;
  }
  SetTime(delay_ + Duration(true), withCallbacks);
}

void Tween::Pause() {
  if (!nested_) playing_ = false;
}
void Tween::Play() {
  if (!nested_ && !killed_) playing_ = true;
}
void Tween::TogglePause() { playing_ ? Pause() : Play(); }

// Runs again from the beginning. started_ stays set, so Startup and onStart_ are not repeated on a
// tween that has already begun.
void Tween::Restart(bool includeDelay) {
  if (killed_ || nested_) return;
  if (started_) Rewind();
  completedLoops_ = 0;
  complete_ = false;
  playing_ = true;
  time_ = includeDelay ? 0.f : delay_;
  if (!includeDelay && started_) SetTime(time_, false);
}

void Tween::Goto(float seconds, bool andPlay) {
  if (killed_ || nested_) return;
  if (seconds < Elapsed(true)) {
    // Going back: the loop count is read again from the new position.
    if (started_ && loops_ != 1 && loopType_ == LoopType::Restart) OnLoopRestart();
    completedLoops_ = 0;
    complete_ = false;
  }
  SetTime(delay_ + std::max(0.f, seconds), true);
  if (andPlay) Play();
}

void Tween::Rewind() {
  OnLoopRestart();
  ApplyAt(0, false);
}

// Frees what the callbacks captured, which could otherwise keep this tween alive in a circle.
void Tween::Release() { onStart_ = onUpdate_ = onStepComplete_ = onComplete_ = onKill_ = nullptr; }

// --- Tweener ---------------------------------------------------------------------------------

Tweener::Tweener(float duration, Startup_ startup, Apply_ apply)
    : Tween(duration), startup_(std::move(startup)), apply_(std::move(apply)) {}

bool Tweener::Startup() { return !startup_ || startup_(relative()); }

void Tweener::ApplyAt(float position, bool /*runCallbacks*/) {
  // Without a length there is nothing to divide by, and the tween goes straight to its end value.
  const float t = duration_ > 0 ? position / duration_ : 1.f;
  if (apply_) apply_(EaseValue(t));
}

void Tweener::Release() {
  Tween::Release();
  startup_ = nullptr;
  apply_ = nullptr;
}

// --- Sequence --------------------------------------------------------------------------------

Sequence::Sequence() : Tween(0) { ease_ = Ease::Linear; }

float Sequence::Element::Span() const { return tween ? tween->Delay() + tween->Duration(true) : 0.f; }

bool Sequence::CanAdd(const TweenPtr& tween) const {
  if (HasStarted() || !IsActive()) {
    Log::Warning("a sequence takes no new elements once it has started or was killed");
    return false;
  }
  if (!tween) return false;
  // The span is reckoned when the tween is placed and a single sequence may move it, so one that
  // has started or is already nested is refused.
  if (tween.get() == this || tween->IsNested() || tween->HasStarted() || !tween->IsActive()) {
    Log::Warning("only a fresh tween that belongs to no sequence can be added to a sequence");
    return false;
  }
  return true;
}

void Sequence::Place(float start, const TweenPtr& tween) {
  // An infinite span would leave the sequence without an end.
  if (tween->Loops() < 0) {
    Log::Warning("an endless tween inside a sequence runs one loop");
    tween->loops_ = 1;
  }
  tween->nested_ = true;
  Element e;
  e.start = start;
  e.tween = tween;
  duration_ = std::max(duration_, start + e.Span());
  elements_.push_back(std::move(e));
}

Sequence& Sequence::Append(const TweenPtr& tween) {
  if (!CanAdd(tween)) return *this;
  // Remembered for Join: after 2 seconds of A, appending B and joining C puts both at 2, and the
  // longer one sets the new end.
  lastStart_ = duration_;
  Place(duration_, tween);
  return *this;
}

Sequence& Sequence::Join(const TweenPtr& tween) {
  if (!CanAdd(tween)) return *this;
  Place(lastStart_, tween);
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenPtr& tween) {
  if (!CanAdd(tween)) return *this;
  lastStart_ = std::max(0.f, atSeconds);
  Place(lastStart_, tween);
  return *this;
}

void Sequence::Shift(float seconds) {
  for (Element& e : elements_) e.start += seconds;
  duration_ += seconds;
  lastStart_ += seconds;
}

Sequence& Sequence::Prepend(const TweenPtr& tween) {
  if (!CanAdd(tween)) return *this;
  // Place has not cut an endless tween to one loop yet, so the room for it is reckoned as one loop
  // here.
  Shift(tween->Delay() + (tween->Loops() < 0 ? tween->Duration(false) : tween->Duration(true)));
  Place(0, tween);
  // Prepended elements run first: keep the timeline ordered by insertion for equal times.
  std::rotate(elements_.begin(), elements_.end() - 1, elements_.end());
  lastStart_ = 0;
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (HasStarted()) return *this;
  duration_ += std::max(0.f, seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (HasStarted()) return *this;
  Shift(std::max(0.f, seconds));
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, TweenCallback callback) {
  if (HasStarted() || !IsActive()) return *this;
  Element e;
  e.start = std::max(0.f, atSeconds);
  e.callback = std::move(callback);
  duration_ = std::max(duration_, e.start);
  elements_.push_back(std::move(e));
  return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) { return InsertCallback(duration_, std::move(callback)); }
Sequence& Sequence::JoinCallback(TweenCallback callback) { return InsertCallback(lastStart_, std::move(callback)); }

Sequence& Sequence::PrependCallback(TweenCallback callback) {
  if (HasStarted() || !IsActive()) return *this;
  InsertCallback(0, std::move(callback));
  // Moved to the front, as elements due in the same step run in list order.
  std::rotate(elements_.begin(), elements_.end() - 1, elements_.end());
  return *this;
}

void Sequence::ApplyAt(float position, bool runCallbacks) {
  const float pos = duration_ > 0 ? EaseValue(position / duration_) * duration_ : 0.f;
  const std::shared_ptr<Tween> keep = shared_from_this();  // a callback may drop the last owner
  if (pos >= lastPosition_) {
    lastPosition_ = pos;
    for (std::size_t i = 0; i < elements_.size(); ++i) {
      Element& e = elements_[i];
      if (e.done || pos < e.start) continue;
      if (e.callback) {
        e.done = true;
        if (runCallbacks) Fire(e.callback);
      } else {
        // Cut at the span, so a step past the end still lands on it: start 1, span 2 and pos 4
        // give 2. The tween's delay is part of this time, as SetTime expects.
        const float local = std::min(pos - e.start, e.Span());
        if (local >= e.Span()) e.done = true;
        e.tween->SetTime(local, runCallbacks);
      }
      // Killing the sequence empties elements_, so nothing in it may be touched after that.
      if (!IsActive()) return;
    }
  } else {
    // Backwards (yoyo): undo in reverse order; callbacks do not run on the way back.
    lastPosition_ = pos;
    for (std::size_t i = elements_.size(); i-- > 0;) {
      Element& e = elements_[i];
      if (pos >= e.start + e.Span() && e.done) continue;
      // A callback passed on the way back is armed again for the next forward run.
      e.done = false;
      if (e.tween && e.tween->HasStarted()) {
        e.tween->completedLoops_ = 0;
        e.tween->complete_ = false;
        e.tween->SetTime(std::max(0.f, pos - e.start), false);
      }
      if (!IsActive()) return;
    }
  }
}

void Sequence::OnLoopRestart() {
  // From last to first, so where several elements drive the same value the first one's beginning
  // is what remains.
  for (std::size_t i = elements_.size(); i-- > 0;) {
    Element& e = elements_[i];
    e.done = false;
    if (e.tween && e.tween->HasStarted()) {
      e.tween->OnLoopRestart();
      e.tween->completedLoops_ = 0;
      e.tween->complete_ = false;
      e.tween->SetTime(e.tween->Delay(), false);
    }
  }
  lastPosition_ = 0;
}

void Sequence::Rewind() { OnLoopRestart(); }

void Sequence::Release() {
  Tween::Release();
  for (Element& e : elements_) {
    if (e.tween) {
      // Set directly, because Kill refuses nested tweens; their onKill_ does not fire.
      e.tween->killed_ = true;
      e.tween->Release();
    }
    e.callback = nullptr;
  }
  elements_.clear();
}

}  // namespace engine
