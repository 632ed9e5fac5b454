/*
 * Turns one small generator into the engine's floats, ranges, directions, rotations, colours and
 * identifiers. A process-wide state, built on first use, holds the main engine behind `Random` and
 * a second engine for deterministic identifiers, so drawing those leaves the main sequence where
 * it was. Each `SeededRandom` carries an engine of its own. After a seeding, results depend on the
 * order and number of draws, so adding or removing one shifts every later pick from that engine.
 */
#include "engine/core/Random.h"

#include <fmt/format.h>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <random>

namespace engine {
namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// k must be 1 to 31, since a shift by 32 is undefined for a 32-bit value.
inline std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// The starting seed and engine use the same number, so seed() is truthful even before InitState is
// called.
struct RandomState {
  std::uint64_t seed = 0x5EED;
  RandomEngine engine{0x5EED};
  bool guidDeterministic = false;
  RandomEngine guidEngine{1};
};

RandomState& RandomData() {
  static RandomState s;
  return s;
}

}  // namespace

void RandomEngine::Seed(std::uint64_t seed) {
  std::uint64_t x = seed;
  for (int i = 0; i < 4; i += 2) {
    const std::uint64_t v = SplitMix(x);
    s_[i] = static_cast<std::uint32_t>(v);
    s_[i + 1] = static_cast<std::uint32_t>(v >> 32);
  }
  // The step only xors, shifts and rotates the state, so four zero words would stay zero forever.
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

std::uint32_t RandomEngine::NextU32() {
  // The result and t both need s_[1] as it was before the xors below, which in turn read words
  // already updated.
  const std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  const std::uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

// Keeps the top 24 bits, which a float holds exactly, so the largest result is 16777215/16777216
// and never rounds up to 1.
float RandomEngine::NextFloat01() { return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f); }

// Joins 27 and 26 bits from two draws into a 53-bit integer, the full precision of a double.
double RandomEngine::NextDouble01() {
  const std::uint64_t hi = NextU32() >> 5, lo = NextU32() >> 6;
  return static_cast<double>(hi * 67108864ull + lo) * (1.0 / 9007199254740992.0);
}

RandomEngine& Random::Engine() { return RandomData().engine; }

void Random::InitState(std::uint64_t seed) {
  RandomData().seed = seed;
  RandomData().engine.Seed(seed);
}

std::uint64_t Random::seed() { return RandomData().seed; }

// Divides by 2^24 - 1 rather than 2^24, so the largest draw gives exactly 1.
float Random::value() { return static_cast<float>(Engine().NextU32() >> 8) * (1.0f / 16777215.0f); }

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

int Random::Range(int minInclusive, int maxExclusive) {
  // An empty range uses up no draw.
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened to 64 bits because the span of two ints can exceed an int. Range(3, 7) has span 4, so
  // a draw of 10 gives 3 + 10 % 4 = 5.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(Engine().NextU32() % span));
}

glm::vec2 Random::insideUnitCircle() {
  const float angle = Engine().NextFloat01() * glm::two_pi<float>();
  // The square root spreads points evenly by area: a draw of 0.25 gives radius 0.5, the circle
  // holding a quarter of the area.
  const float radius = std::sqrt(Engine().NextFloat01());
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

glm::vec2 Random::onUnitCircle() {
  const float angle = Engine().NextFloat01() * glm::two_pi<float>();
  return {std::cos(angle), std::sin(angle)};
}

glm::vec3 Random::onUnitSphere() {
  const float z = Engine().NextFloat01() * 2.f - 1.f;
  const float angle = Engine().NextFloat01() * glm::two_pi<float>();
  // Rounding could take 1 - z * z just below zero, where the root would be NaN.
  const float r = std::sqrt(std::max(0.f, 1.f - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

// Volume grows with the cube of the radius, hence the cube root: a draw of 0.125 gives 0.5.
glm::vec3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(Engine().NextFloat01()); }

glm::quat Random::rotation() {
  // Shoemake's uniform random rotation.
  const float u1 = Engine().NextFloat01(), u2 = Engine().NextFloat01() * glm::two_pi<float>(),
              u3 = Engine().NextFloat01() * glm::two_pi<float>();
  const float a = std::sqrt(1 - u1), b = std::sqrt(u1);
  return glm::quat(b * std::cos(u3), a * std::sin(u2), a * std::cos(u2), b * std::sin(u3));
}

Color Random::ColorHSV(float hueMin, float hueMax, float satMin, float satMax, float valMin, float valMax,
                       float alphaMin, float alphaMax) {
  const float h = Range(hueMin, hueMax), s = Range(satMin, satMax), v = Range(valMin, valMax);
  Color c = Color::HSVToRGB(h, s, v);
  c.a = Range(alphaMin, alphaMax);
  return c;
}

// The shift leaves 0 to 2147483647, and the remainder folds that top value to 0.
int SeededRandom::Next() { return static_cast<int>(engine_.NextU32() >> 1) % 2147483647; }
int SeededRandom::Next(int maxExclusive) {
  return maxExclusive <= 0 ? 0 : static_cast<int>(engine_.NextDouble01() * maxExclusive);
}
int SeededRandom::Next(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  return minInclusive + static_cast<int>(engine_.NextDouble01() * (static_cast<double>(maxExclusive) - minInclusive));
}
double SeededRandom::NextDouble() { return engine_.NextDouble01(); }
float SeededRandom::NextFloat(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * static_cast<float>(engine_.NextDouble01());
}

void SetGuidDeterministic(bool on, std::uint64_t seed) {
  RandomData().guidDeterministic = on;
  // The xor keeps identifiers from following the main sequence when both get the same seed. Every
  // call restarts the identifier sequence.
  RandomData().guidEngine.Seed(seed ^ 0xA5A5A5A5ull);
}

std::string NewGuid() {
  std::uint32_t w[4];
  if (RandomData().guidDeterministic) {
    for (auto& x : w) x = RandomData().guidEngine.NextU32();
  } else {
    std::random_device rd;
    for (auto& x : w) x = rd();
  }
  w[1] = (w[1] & 0xFFFF0FFFu) | 0x00004000u;  // version 4
  w[2] = (w[2] & 0x3FFFFFFFu) | 0x80000000u;  // variant 1
  // The high half of w[2] is the fourth group; its low half and w[3] form the twelve-digit last
  // one.
  return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:04x}{:08x}", w[0], w[1] >> 16, w[1] & 0xFFFF, w[2] >> 16,
                     w[2] & 0xFFFF, w[3]);
}

}  // namespace engine
