#pragma once
// The game's walk over every value of an enumeration (see KW::EnumKW and KW::EnumValues).
#include "src/util/EnumKW.h"

namespace ZEB {

struct EX_Enum {
  template <class T, class F>
  requires std::is_enum_v<T>
  static void ForEach(F action) { KW::EnumKW::ForEach<T>(action); }
};

}  // namespace ZEB
