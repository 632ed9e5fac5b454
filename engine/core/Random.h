#pragma once
// Random numbers. `Random` is the engine's generator, seedable so that headless runs replay
// every random pick; `SeededRandom` is an independent generator object with its own seed.
#include <cstdint>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"

namespace engine {

// xoshiro128** with a splitmix seeding: small, fast, and the same on every platform.
class RandomEngine {
 public:
  explicit RandomEngine(std::uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }
  void Seed(std::uint64_t seed);
  std::uint32_t NextU32();
  float NextFloat01();    // [0, 1)
  double NextDouble01();  // [0, 1)

 private:
  std::uint32_t s_[4];
};

class Random {
 public:
  static void InitState(std::uint64_t seed);
  static std::uint64_t seed();

  static float value();  // [0, 1]
  static float Range(float minInclusive, float maxInclusive);
  static int Range(int minInclusive, int maxExclusive);  // min when max <= min
  static glm::vec2 insideUnitCircle();
  static glm::vec2 onUnitCircle();
  static glm::vec3 insideUnitSphere();
  static glm::vec3 onUnitSphere();
  static glm::quat rotation();  // uniformly distributed
  static Color ColorHSV(float hueMin = 0, float hueMax = 1, float satMin = 0, float satMax = 1, float valMin = 0,
                        float valMax = 1, float alphaMin = 1, float alphaMax = 1);

  static RandomEngine& Engine();
};

// An independent generator in the manner of a seeded system random: Next() in [0, 2^31-1),
// Next(max) in [0, max), Next(min, max) in [min, max), NextDouble() in [0, 1).
class SeededRandom {
 public:
  explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}
  int Next();
  int Next(int maxExclusive);
  int Next(int minInclusive, int maxExclusive);
  double NextDouble();
  float NextFloat(float minInclusive, float maxInclusive);

 private:
  RandomEngine engine_;
};

// A random globally unique identifier in its 36-character text form (version 4). In a
// deterministic run (see SetDeterministic) it is drawn from a generator seeded by the run.
std::string NewGuid();
void SetGuidDeterministic(bool on, std::uint64_t seed = 0);

}  // namespace engine
