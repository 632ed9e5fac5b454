#pragma once
// The light "selection" haptic. On a desktop it is a short rumble on every connected game
// controller that has a rumble motor, and nothing otherwise; every request is counted, so that
// tests (and a headless run) can see that the tick was asked for.
namespace engine {

class Haptics {
 public:
  static constexpr int kRumbleMilliseconds = 20;

  static void Selection();
  // Ticks asked for since the start of the run (or the last reset).
  static int selectionCount();
  // Ticks that reached a controller's motor.
  static int rumbleCount();
  static void ResetCounts();
};

}  // namespace engine
