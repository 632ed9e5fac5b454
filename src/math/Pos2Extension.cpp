/*
 * Maps each keypad direction to the SoftNormV2 constant of the same name through a plain switch.
 */
#include "src/math/Pos2Extension.h"

namespace KW {

SoftNormV2 Pos2Extension::AsNormV2(Direction direction) {
  switch (direction) {
    case Direction::LEFT_DOWN: return SoftNormV2::LEFT_DOWN;
    case Direction::DOWN: return SoftNormV2::DOWN;
    case Direction::DOWN_RIGHT: return SoftNormV2::DOWN_RIGHT;
    case Direction::LEFT: return SoftNormV2::LEFT;
    case Direction::RIGHT: return SoftNormV2::RIGHT;
    case Direction::UP_LEFT: return SoftNormV2::UP_LEFT;
    case Direction::UP: return SoftNormV2::UP;
    case Direction::RIGHT_UP: return SoftNormV2::RIGHT_UP;
    // DEFAULT leaves the switch to share the final return with numbers that match no case.
    case Direction::DEFAULT: break;
  }
  return SoftNormV2::DEFAULT;
}

}  // namespace KW
