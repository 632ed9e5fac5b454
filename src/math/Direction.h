#pragma once
// Eight directions and none, numbered as on a numeric keypad (5 is the centre). There is
// no value 0.
#include "src/framework/EnumValues.h"

namespace KW {

enum class Direction : int {
  LEFT_DOWN = 1,
  DOWN = 2,
  DOWN_RIGHT = 3,
  LEFT = 4,
  DEFAULT = 5,
  RIGHT = 6,
  UP_LEFT = 7,
  UP = 8,
  RIGHT_UP = 9,
};

}  // namespace KW

template <>
struct KW::EnumValues<KW::Direction> {
  using D = KW::Direction;
  static constexpr std::array<D, 9> values{D::LEFT_DOWN, D::DOWN,    D::DOWN_RIGHT, D::LEFT,    D::DEFAULT,
                                           D::RIGHT,     D::UP_LEFT, D::UP,         D::RIGHT_UP};
};
