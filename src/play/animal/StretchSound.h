#pragma once
// The sound of the cat being stretched: a soft grain again and again while a drag changes its
// length, higher the longer it is, at most one every few physics steps; it ends on release.
#include "src/play/animal/StretchAnimal.h"

namespace ZEB {

class StretchSound {
 public:
  static constexpr int STEPS_BETWEEN_GRAINS = 4;  // 0.08 s
  static constexpr float MIN_CHANGE = 0.01f;      // of the width ratio since the last grain
  static constexpr float SHORTEST_PITCH = 0.8f;
  static constexpr float LONGEST_PITCH = 1.6f;

  // The press: the length it starts from makes no sound.
  void Begin(const StretchAnimal& animal);
  // A physics step of the held animal.
  void Step(const StretchAnimal& animal);
  // The release.
  void End();

 private:
  int stepsSinceGrain_ = STEPS_BETWEEN_GRAINS;
  float lastRatio_ = 0;
};

}  // namespace ZEB
