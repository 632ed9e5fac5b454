#pragma once
// The game's front to the engine's random number generator (engine::Random): every pick of
// the game goes through the one seedable generator, so a seeded run replays exactly.
#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Random.h"

namespace ZEB {

struct Random {
  static float value() { return engine::Random::value(); }                              // [0, 1]
  static int Range(int min, int max) { return engine::Random::Range(min, max); }        // [min, max)
  static float Range(float min, float max) { return engine::Random::Range(min, max); }  // [min, max]
  static void InitState(std::uint64_t seed) { engine::Random::InitState(seed); }
  static glm::quat rotation() { return engine::Random::rotation(); }
  static glm::quat rotationUniform() { return engine::Random::rotation(); }
  static glm::vec3 onUnitSphere() { return engine::Random::onUnitSphere(); }
  static glm::vec3 insideUnitSphere() { return engine::Random::insideUnitSphere(); }
  static glm::vec2 insideUnitCircle() { return engine::Random::insideUnitCircle(); }
  // The upper half of the unit sphere: y taken positive.
  static glm::vec3 onUnitHalfSphere();
  // True with probability a / (a + b); never for a = 0.
  static bool Weight(int a, int b) { return value() * static_cast<float>(a + b) < static_cast<float>(a); }

  static engine::Color ColorHSV() { return engine::Random::ColorHSV(0, 1, 0, 1, 0, 1, 1, 1); }
  static engine::Color ColorHSV(float hueMin, float hueMax) {
    return engine::Random::ColorHSV(hueMin, hueMax, 0, 1, 0, 1, 1, 1);
  }
  static engine::Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax) {
    return engine::Random::ColorHSV(hueMin, hueMax, saturationMin, saturationMax, 0, 1, 1, 1);
  }
  static engine::Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                                float valueMax) {
    return engine::Random::ColorHSV(hueMin, hueMax, saturationMin, saturationMax, valueMin, valueMax, 1, 1);
  }
  static engine::Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                                float valueMax, float alphaMin, float alphaMax) {
    return engine::Random::ColorHSV(hueMin, hueMax, saturationMin, saturationMax, valueMin, valueMax, alphaMin,
                                    alphaMax);
  }
};

}  // namespace ZEB
