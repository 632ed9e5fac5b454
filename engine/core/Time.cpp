/*
 * Serves the frame and physics clocks from one shared State, which Internal() creates on first use
 * and hands out by mutable reference. The running clocks are doubles, narrowed only in the float
 * getters, so that rounding never gets back into the stored sums.
 */
#include "engine/core/Time.h"

namespace engine {

Time::State& Time::Internal() {
  static State state;
  return state;
}

float Time::deltaTime() { return Internal().deltaTime; }
float Time::unscaledDeltaTime() { return Internal().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return Internal().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float s) {
  // Zero and negative steps are ignored and the old step stays.
  if (s > 0) Internal().fixedDeltaTime = s;
}
float Time::fixedUnscaledDeltaTime() { return Internal().fixedDeltaTime; }
float Time::time() { return static_cast<float>(Internal().time); }
double Time::timeAsDouble() { return Internal().time; }
float Time::unscaledTime() { return static_cast<float>(Internal().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(Internal().fixedTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(Internal().realtime); }
double Time::realtimeAsDouble() { return Internal().realtime; }
float Time::timeScale() { return Internal().timeScale; }
// A negative scale becomes 0 rather than leaving the old scale in place.
void Time::SetTimeScale(float scale) { Internal().timeScale = scale < 0 ? 0 : scale; }
float Time::maximumDeltaTime() { return Internal().maximumDeltaTime; }
std::uint64_t Time::frameCount() { return Internal().frameCount; }
std::uint64_t Time::fixedStepCount() { return Internal().fixedStepCount; }
bool Time::inFixedTimeStep() { return Internal().inFixedStep; }
float Time::smoothDeltaTime() { return Internal().smoothDeltaTime; }

}  // namespace engine
