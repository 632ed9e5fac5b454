#include "src/math/Mass.h"

#include <climits>
#include <cmath>

namespace KW {

int Mass::RoundToEven(float value) {
  if (std::isnan(value)) return INT_MIN;
  // The IEEE remainder takes its quotient rounded to nearest, ties to even, and is exact.
  const double rounded = static_cast<double>(value) - std::remainder(static_cast<double>(value), 1.0);
  if (rounded >= 2147483647.0) return INT_MAX;
  if (rounded <= -2147483648.0) return INT_MIN;
  return static_cast<int>(rounded);
}

Mass::Mass(float fx, float fy) : x(RoundToEven(fx)), y(RoundToEven(fy)) {
  correctX = static_cast<float>(x) - fx;
  correctY = static_cast<float>(y) - fy;
}

}  // namespace KW
