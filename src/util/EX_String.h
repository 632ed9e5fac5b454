#pragma once
// The game's text tests.
#include <string_view>

namespace ZEB {

struct EX_String {
  static bool IsNullOrEmpty(const char* text) { return text == nullptr || *text == '\0'; }
  static bool IsNullOrEmpty(std::string_view text) { return text.empty(); }
};

}  // namespace ZEB
