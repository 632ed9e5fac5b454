#pragma once
// Draws from any engine generator with the same arithmetic as the engine's `Random`, so a
// helper handed `engine::Random::Engine()` picks exactly what `engine::Random` would, and a
// test hands it a generator of its own seed.
#include <cstdint>

#include "engine/core/Random.h"

namespace KW::RandomDraw {

// A uniform float in [0, 1], both ends possible.
inline float Value(engine::RandomEngine& rng) { return static_cast<float>(rng.NextU32() >> 8) * (1.0f / 16777215.0f); }

// A uniform float in [min, max], both ends possible.
inline float Range(engine::RandomEngine& rng, float min, float max) { return min + (max - min) * Value(rng); }

// A uniform int in [min, maxExclusive); min when the range is empty.
inline int Range(engine::RandomEngine& rng, int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  return static_cast<int>(min + static_cast<std::int64_t>(rng.NextU32() % span));
}

}  // namespace KW::RandomDraw
