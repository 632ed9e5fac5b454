/*
 * Turns linear progress into eased progress and translates between eases and their names. Evaluate
 * clamps t, settles the optional parameters and then picks one closed formula; the bounce and
 * elastic shapes come from the helpers above it. No state is kept, so the same arguments give the
 * same result. The two name functions share one table whose order has to follow the enum.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas of the same steepness, each moved to its own low point and raised so that
// neighbours meet at 1: the second is lowest at t = 1.5 / 2.75 with 0.75, and 0.5 / 2.75 to either
// side adds 0.25.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Penner's elastic with amplitude a (>= 1) and period p, on the unit range.
float ElasticShift(float a, float p) { return a <= 1.f ? p / 4 : p / (2 * kPi) * std::asin(1 / a); }

// The ends are returned as they are, since the wave is not quite 0 at t = 0. The shift s makes it
// 1 at t = 1: with a = 2 it is p / 12, and 2 * sin(30 degrees) = 1.
float InElastic(float t, float a, float p) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const float s = ElasticShift(a, p);
  const float u = t - 1;
  return -(a * std::pow(2.f, 10 * u) * std::sin((u - s) * 2 * kPi / p));
}

float OutElastic(float t, float a, float p) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const float s = ElasticShift(a, p);
  return a * std::pow(2.f, -10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
}

float InOutElastic(float t, float a, float p) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const float s = ElasticShift(a, p);
  // u runs from -1 to 1, and both halves give 0.5 at u = 0.
  const float u = 2 * t - 1;
  if (u < 0) return -0.5f * (a * std::pow(2.f, 10 * u) * std::sin((u - s) * 2 * kPi / p));
  return a * std::pow(2.f, -10 * u) * std::sin((u - s) * 2 * kPi / p) * 0.5f + 1;
}

// In the order of the enumerators, because a position here is cast to an Ease and back.
constexpr std::array<std::string_view, 31> kNames = {
    "Linear",       "InSine",     "OutSine",   "InOutSine", "InQuad",     "OutQuad",   "InOutQuad",  "InCubic",
    "OutCubic",     "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",   "OutQuint",   "InOutQuint",
    "InExpo",       "OutExpo",    "InOutExpo", "InCirc",    "OutCirc",    "InOutCirc", "InElastic",  "OutElastic",
    "InOutElastic", "InBack",     "OutBack",   "InOutBack", "InBounce",   "OutBounce", "InOutBounce"};

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

float Evaluate(Ease ease, float t, float overshoot, float period) {
  t = std::clamp(t, 0.f, 1.f);
  // Only the exact default value selects the defaults, so an overshoot of 0 counts and turns the
  // back eases into plain cubics.
  const bool byDefault = overshoot == kEaseDefault;
  const float s = byDefault ? kBackOvershoot : overshoot;
  const float amplitude = byDefault ? 1.f : std::max(overshoot, 1.f);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -0.5f * ((2 * t - 1) * (2 * t - 3) - 1);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      const float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      const float u = 2 * t - 2;
      return 0.5f * (u * u * u + 2);
    }
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: {
      const float u = t - 1;
      return -(u * u * u * u - 1);
    }
    case Ease::InOutQuart: {
      if (t < 0.5f) return 8 * t * t * t * t;
      const float u = 2 * t - 2;
      return -0.5f * (u * u * u * u - 2);
    }
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: {
      const float u = t - 1;
      return u * u * u * u * u + 1;
    }
    case Ease::InOutQuint: {
      if (t < 0.5f) return 16 * t * t * t * t * t;
      const float u = 2 * t - 2;
      return 0.5f * (u * u * u * u * u + 2);
    }
    // 2^-10 is about 0.001 and not 0, so the exponential eases return their ends exactly.
    case Ease::InExpo: return t <= 0 ? 0 : std::pow(2.f, 10 * (t - 1));
    case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo:
      if (t <= 0) return 0;
      if (t >= 1) return 1;
      return t < 0.5f ? 0.5f * std::pow(2.f, 10 * (2 * t - 1)) : 0.5f * (2 - std::pow(2.f, -10 * (2 * t - 1)));
    case Ease::InCirc: return -(std::sqrt(1 - t * t) - 1);
    case Ease::OutCirc: {
      const float u = t - 1;
      return std::sqrt(1 - u * u);
    }
    case Ease::InOutCirc: {
      if (t < 0.5f) return -0.5f * (std::sqrt(1 - 4 * t * t) - 1);
      const float u = 2 * t - 2;
      return 0.5f * (std::sqrt(1 - u * u) + 1);
    }
    case Ease::InElastic: return InElastic(t, amplitude, period > 0 ? period : 0.3f);
    case Ease::OutElastic: return OutElastic(t, amplitude, period > 0 ? period : 0.3f);
    case Ease::InOutElastic: return InOutElastic(t, amplitude, period > 0 ? period : 0.45f);
    // Negative while t is below s / (s + 1), about 0.63 by default, which is the pull back at the
    // beginning.
    case Ease::InBack: return t * t * ((s + 1) * t - s);
    case Ease::OutBack: {
      const float u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::InOutBack: {
      // Each half covers only half the range, which would halve the dip; with the default
      // overshoot the larger k brings it back to about 0.1.
      const float k = s * 1.525f;
      if (t < 0.5f) {
        const float u = 2 * t;
        return 0.5f * (u * u * ((k + 1) * u - k));
      }
      const float u = 2 * t - 2;
      return 0.5f * (u * u * ((k + 1) * u + k) + 2);
    }
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) * 0.5f : OutBounce(2 * t - 1) * 0.5f + 0.5f;
  }
  // Reached only by a value outside the enumerators, which then behaves as linear.
  return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
  std::string key = Lower(name);
  // Cut after lowering, so the prefix matches in any case: EaseOutQuad becomes outquad, entry 5
  // counted from 0.
  if (key.rfind("ease", 0) == 0) key.erase(0, 4);
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (Lower(kNames[i]) == key) return static_cast<Ease>(i);
  return std::nullopt;
}

std::string_view EaseName(Ease ease) {
  const auto i = static_cast<std::size_t>(ease);
  return i < kNames.size() ? kNames[i] : std::string_view("Linear");
}

}  // namespace engine
