#pragma once
// Walking every value of an enumeration. C++ cannot list an enumeration's values by itself,
// so an enumeration takes part by specialising EnumValues<T> with its `values` array.
#include <algorithm>
#include <array>
#include <type_traits>

#include "src/math/Direction.h"

namespace KW {

template <class T>
struct EnumValues;  // specialise: static constexpr std::array<T, N> values{...};

template <>
struct EnumValues<Direction> {
  static constexpr std::array<Direction, 9> values{
      Direction::LEFT_DOWN, Direction::DOWN,    Direction::DOWN_RIGHT, Direction::LEFT,    Direction::DEFAULT,
      Direction::RIGHT,     Direction::UP_LEFT, Direction::UP,         Direction::RIGHT_UP};
};

struct EnumKW {
  // action(value) for every value, in ascending order of the underlying values compared as
  // unsigned (so negative values come last).
  template <class T, class F>
    requires std::is_enum_v<T>
  static void ForEach(F action) {
    auto values = EnumValues<T>::values;
    using U = std::make_unsigned_t<std::underlying_type_t<T>>;
    std::sort(values.begin(), values.end(), [](T a, T b) { return static_cast<U>(a) < static_cast<U>(b); });
    for (T v : values) action(v);
  }
};

}  // namespace KW
