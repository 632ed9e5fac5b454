#pragma once
// The game's scalar helpers. Unlike the common library's, a zero has a sign of its own
// here: Sign(0) is 0 and two zeros count as the same sign.
#include "src/math/UtilMath.h"

namespace ZEB {

struct EX_Math {
  static float Abs(int value) { return static_cast<float>(KW::UtilMath::Abs(value)); }
  static float Abs(float value) { return KW::UtilMath::Abs(value); }
  static int AsInt(bool value) { return value ? 1 : -1; }
  static int Sign(bool value) { return value ? 1 : -1; }
  static int Sign(int value) { return value == 0 ? 0 : value > 0 ? 1 : -1; }
  static int Sign(float value) { return value == 0.f ? 0 : value > 0.f ? 1 : -1; }  // NaN gives -1
  static bool IsSameSign(int a, int b) { return Sign(a) == Sign(b); }
  static float Clamp01(float value) { return KW::UtilMath::Clamp(value, 0.f, 1.f); }
  static float ClampM1_P1(float value) { return KW::UtilMath::Clamp(value, -1.f, 1.f); }
  static float Clamp(float value, float min, float max) { return KW::UtilMath::Clamp(value, min, max); }
};

}  // namespace ZEB
