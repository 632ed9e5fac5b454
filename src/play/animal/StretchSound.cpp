/*
 * Plays a grain at the head, or at the root without one, when both enough steps and enough change
 * in length have gathered since the last grain.
 */
#include "src/play/animal/StretchSound.h"

#include <cmath>

#include "engine/audio/ClipLibrary.h"
#include "src/play/LevelLinks.h"

namespace ZEB {

void StretchSound::Begin(const StretchAnimal& animal) {
  lastRatio_ = animal.widthRatio();
  stepsSinceGrain_ = STEPS_BETWEEN_GRAINS;
}

void StretchSound::Step(const StretchAnimal& animal) {
  if (++stepsSinceGrain_ < STEPS_BETWEEN_GRAINS) return;
  const float ratio = animal.widthRatio();
  // The counter stays full here, so a slow drag sounds once its changes add up to MIN_CHANGE.
  if (std::fabs(ratio - lastRatio_) < MIN_CHANGE) return;
  lastRatio_ = ratio;
  stepsSinceGrain_ = 0;
  const glm::vec3 at = animal.head ? animal.head->position() : animal.transform().position();
  // A ratio of 0.5 gives a pitch of 1.2.
  LevelLinks::PlaySound(engine::clips::kStretch, at, SHORTEST_PITCH + (LONGEST_PITCH - SHORTEST_PITCH) * ratio);
}

void StretchSound::End() { LevelLinks::StopSound(engine::clips::kStretch); }

}  // namespace ZEB
