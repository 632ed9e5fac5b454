#pragma once
// ParseNumber(text, out): the whole text as a number of out's type, in the C locale's form, with
// no spaces around it; false, with out untouched, otherwise. It is std::from_chars, but where the
// standard library reads no floating point with it (the WebAssembly toolchain's libc++) floating
// point is read with strtod and its kin.
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <version>

namespace engine {

template <class T>
bool ParseNumber(std::string_view text, T& out) {
#if !defined(__cpp_lib_to_chars)
  if constexpr (std::is_floating_point_v<T>) {
    // from_chars takes no leading "+", space or hexadecimal form; neither does this.
    if (text.empty() || text.find_first_of("xX") != std::string_view::npos ||
        !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.' || text[0] == '-' || text[0] == 'i' ||
          text[0] == 'n'))
      return false;
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    T v;
    if constexpr (std::is_same_v<T, float>) v = std::strtof(copy.c_str(), &end);
    else if constexpr (std::is_same_v<T, double>) v = std::strtod(copy.c_str(), &end);
    else v = std::strtold(copy.c_str(), &end);
    if (errno == ERANGE || end != copy.c_str() + copy.size()) return false;
    out = v;
    return true;
  } else
#endif
  {
    T v{};
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || ptr != text.data() + text.size()) return false;
    out = v;
    return true;
  }
}

}  // namespace engine
