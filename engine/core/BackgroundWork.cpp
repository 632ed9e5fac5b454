#include "engine/core/BackgroundWork.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#endif

namespace engine {

void RunAsBackgroundWork() {
#if defined(__linux__)
  // On Linux each thread has its own nice value. Ten steps down still lets the worker on when
  // the frame's threads wait (it is never starved, and a frame waiting for it gets it soon).
  const id_t self = static_cast<id_t>(gettid());
  const int now = getpriority(PRIO_PROCESS, self);
  setpriority(PRIO_PROCESS, self, std::min(19, now + 10));
#endif
}

}  // namespace engine
