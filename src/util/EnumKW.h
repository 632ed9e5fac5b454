#pragma once
// Walking every value of an enumeration, read from its EnumValues<T> list.
#include <algorithm>
#include <type_traits>

#include "src/framework/EnumValues.h"

namespace KW {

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
