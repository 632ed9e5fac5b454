#pragma once
// An integer grid cell made from a float position, remembering how far the cell lies from
// it (cell - position). Rounding goes to the nearest integer, ties to the even one.
#include <glm/vec2.hpp>

namespace KW {

struct Mass {
  int x = 0;
  int y = 0;
  float correctX = 0;
  float correctY = 0;

  constexpr Mass() = default;
  constexpr Mass(int x_, int y_) : x(x_), y(y_) {}
  Mass(float fx, float fy);
  explicit Mass(const glm::vec2& v) : Mass(v.x, v.y) {}

  // Nearest integer, a tie going to the even neighbour (2.5 -> 2, -2.5 -> -2); saturates
  // at the int range, NaN gives the lowest int.
  static int RoundToEven(float value);
};

}  // namespace KW
