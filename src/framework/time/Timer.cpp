/*
 * Counts restSec down by each tick and raises onComplete when it runs out.
 */
#include "src/framework/time/Timer.h"

#include "engine/core/Time.h"

namespace KW {

Timer::Timer(float duration) {
  if (duration <= 0) {
    restSec = 0;
    complete_ = true;
  } else {
    restSec = duration;
  }
}

void Timer::Tick() { Tick(engine::Time::deltaTime()); }

void Timer::Tick(float duration) {
  if (complete_) return;
  restSec -= duration;
  if (restSec <= 0) End(true);
}

// The state is final before the handlers run, so they see a completed timer.
void Timer::End(bool runOnComplete) {
  restSec = 0;
  complete_ = true;
  if (runOnComplete) onComplete.Invoke();
}

}  // namespace KW
