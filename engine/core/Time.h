#pragma once
// Frame and physics time. Scaled values follow the time scale; unscaled and real ones do not.
#include <cstdint>

namespace engine {

class Time {
 public:
  static float deltaTime();  // scaled; the physics step time inside physics hooks
  static float unscaledDeltaTime();
  static float fixedDeltaTime();  // 0.02 s
  static void SetFixedDeltaTime(float seconds);
  static float fixedUnscaledDeltaTime();
  static float time();  // scaled seconds since start-up
  static float unscaledTime();
  static float fixedTime();
  static double timeAsDouble();
  static float realtimeSinceStartup();  // the real (headless: virtual) clock
  static double realtimeAsDouble();
  static float timeScale();
  static void SetTimeScale(float scale);  // negative values are refused (kept at 0)
  static float maximumDeltaTime();        // 1/3 s
  static std::uint64_t frameCount();
  static std::uint64_t fixedStepCount();
  static bool inFixedTimeStep();
  static float smoothDeltaTime();

  // Engine internals.
  struct State;
  static State& Internal();
};

struct Time::State {
  double time = 0, unscaledTime = 0, fixedTime = 0, realtime = 0;
  float deltaTime = 0, unscaledDeltaTime = 0, smoothDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.f;
  float maximumDeltaTime = 1.f / 3.f;
  std::uint64_t frameCount = 0, fixedStepCount = 0;
  bool inFixedStep = false;
  // Scaled seconds not yet stepped by the physics; a new engine starts with none.
  double physicsAccumulator = 0;
};

}  // namespace engine
