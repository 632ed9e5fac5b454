#pragma once
// The common library's scalar helpers: signs, parity, wrapping into ranges, clamps and
// range tests, including ranges of angles that cross 0 degrees.
#include <glm/vec2.hpp>

#include "src/math/Sign.h"

namespace KW {

struct UtilMath {
  static float Abs(float value);
  static int Abs(int value);  // the lowest int stays as it is
  static int AsSign_1_0(bool flg) { return flg ? 1 : 0; }
  static bool IsEven(int value) { return (value & 1) == 0; }
  static bool IsOdd(int value) { return !IsEven(value); }
  static Sign AsSign(float origin) { return Sign(origin); }
  static Sign AsSign(int origin) { return Sign(static_cast<float>(origin)); }
  static Sign AsSign(bool origin) { return Sign(origin); }
  static int Flip(int value, bool flg);
  static float Flip(float value, bool flg) { return flg ? -value : value; }

  // Into [0, max) for max > 0; max = 0 gives the value back.
  static int Wrap(int value, int max);
  static float Wrap(float value, float max);
  static float WrapDegree360(float degree);      // [0, 360)
  static float WrapDegree180(float degree);      // [0, 180)
  static float WrapDegree180_180(float degree);  // (-180, 180]
  static float WrapRadian(float rad);            // [0, 2 pi)

  static int Clamp(int value, int min, int max);            // max wins when min > max
  static float Clamp(float value, float min, float max);    // min wins when min > max and value < min
  static float Clamp01(float value, float min, float max);  // min and max are not used

  // Both positive or both negative: a zero shares its sign with nothing.
  static bool IsSameSign(int a, int b) { return (a > 0 && b > 0) || (a < 0 && b < 0); }
  static bool IsSameSign(float a, float b) { return (a > 0 && b > 0) || (a < 0 && b < 0); }
  static bool IsWithin(float value, float min, float max) { return min <= value && value < max; }
  static bool IsWithin(int value, int min, int max) { return min <= value && value < max; }
  // Angles in degrees, all brought into [0, 360) first. A range that crosses 0 (or is empty
  // after wrapping) holds both of its ends. Reports an assertion failure when min > max.
  static bool IsWithin_deg(float value, float min, float max);
  static bool IsWithin_deg(int value, int min, int max);
  static float InnerProduct(const glm::vec2& a, const glm::vec2& b) { return a.x * b.x + a.y * b.y; }
};

}  // namespace KW
