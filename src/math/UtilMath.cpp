/*
 * Implements wrapping, clamping and angle range tests on plain numbers, without any state. The
 * degree and radian wrappers all rest on the float Wrap, and IsWithin_deg wraps its three angles
 * before it compares them.
 */
#include "src/math/UtilMath.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "src/framework/log/Assert.h"
#include "src/math/Vectors.h"

namespace KW {

float UtilMath::Abs(float value) { return std::fabs(value); }

int UtilMath::Abs(int value) {
  // Negating through unsigned wraps the lowest int onto itself instead of overflowing.
  return value < 0 ? static_cast<int>(0u - static_cast<unsigned>(value)) : value;
}

// Negates through unsigned, as Abs does, so the lowest int maps onto itself.
int UtilMath::Flip(int value, bool flg) { return flg ? static_cast<int>(0u - static_cast<unsigned>(value)) : value; }

int UtilMath::Wrap(int value, int max) {
  if (max == 0) return value;
  // The division truncates toward zero, so r takes the sign of value and a negative one is lifted
  // by max: Wrap(-1, 5) gives 4. A max of -1 is answered without dividing, because the lowest int
  // divided by -1 overflows.
  const int r = max == -1 ? 0 : value - max * (value / max);
  return r < 0 ? r + max : r;
}

float UtilMath::Wrap(float value, float max) {
  const float r = std::fmod(value, max);
  return r < 0 ? r + max : r;
}

float UtilMath::WrapDegree360(float degree) { return Wrap(degree, 360.f); }
float UtilMath::WrapDegree180(float degree) { return Wrap(degree, 180.f); }

float UtilMath::WrapDegree180_180(float degree) {
  const float r = WrapDegree360(degree);
  // 270 becomes -90, while 180 stays; -180 first wraps to 180 and stays there too.
  return r > 180.f ? r - 360.f : r;
}

float UtilMath::WrapRadian(float rad) { return Wrap(rad, kFullTurnRad); }

int UtilMath::Clamp(int value, int min, int max) { return std::min(std::max(value, min), max); }

// A NaN value fails both comparisons and comes back unchanged.
float UtilMath::Clamp(float value, float min, float max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

float UtilMath::Clamp01(float value, float, float) { return Clamp(value, 0.f, 1.f); }

bool UtilMath::IsWithin_deg(float value, float min, float max) {
  Assert::IsTrue(min <= max);
  value = WrapDegree360(value);
  min = WrapDegree360(min);
  max = WrapDegree360(max);
  if (min < max) return min <= value && value < max;
  // Reached when the wrapped range crosses 0: 350 to 370 becomes 350 and 10, and 5 passes through
  // the second test. A full turn from 0 to 360 becomes 0 and 0, which accepts every angle.
  return value >= min || value <= max;
}

bool UtilMath::IsWithin_deg(int value, int min, int max) {
  return IsWithin_deg(static_cast<float>(value), static_cast<float>(min), static_cast<float>(max));
}

}  // namespace KW
