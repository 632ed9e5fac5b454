#pragma once
// A plain countdown: Tick() takes the scaled frame time (or a given duration) off the seconds
// left; reaching 0 completes it once and runs onComplete. A timer made with 0 or less is
// complete at once. Completion is final.
#include "src/framework/time/EventList.h"

namespace KW {

class Timer {
 public:
  Timer() : Timer(0.f) {}
  explicit Timer(float duration);

  EventList<> onComplete;
  float restSec = 0;

  bool complete() const { return complete_; }
  void Tick();
  void Tick(float duration);
  // Completes at once; the handlers run when `onComplete` is true.
  void End(bool runOnComplete = true);
  bool IsAlreadyComplete() const { return restSec <= 0; }
  bool IsRunning() const { return !complete_; }
  bool IsCompleted() const { return complete_; }

 private:
  bool complete_ = false;
};

}  // namespace KW
