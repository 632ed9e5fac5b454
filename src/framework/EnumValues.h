#pragma once
// C++ cannot list an enumeration's values by itself: every enumeration of the two code bases
// specialises EnumValues<T> next to its declaration, with a `values` array of all its values,
// and the walks over enumerations (KW::EnumKW, ZEB::EX_Enum) read that array.
#include <array>

namespace KW {

template <class T>
struct EnumValues;  // static constexpr std::array<T, N> values{...};

}  // namespace KW
