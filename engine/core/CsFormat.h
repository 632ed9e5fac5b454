#pragma once
// Number and text formats in the manner of C#'s ToString(format) and string.Format, on {fmt}.
// Every part of the code that shows a number goes through here, so "F2", "0.00", "{0, 6}"
// and the default float text read the same everywhere. The culture is always the invariant
// one: "." as decimal point, "," as group separator, "NaN", "Infinity", "-Infinity".
//
// Default texts: a float prints with at most 7 significant digits ("G7": 0.1f + 0.2f gives
// "0.3"), a double in its shortest round-trip form (0.1 + 0.2 gives "0.30000000000000004"),
// both switching to "1E+20" style above their digit count or below 0.0001.
//
// Format strings (a bad one throws FormatError naming it):
//   standard  F[n] fixed, N[n] grouped, G[n] general, E[n] exponent, P[n] percent, R round-trip,
//             D[n] zero-padded decimal and X[n] hex (integers only); lower case keeps case.
//   custom    0 # . , % ‰ E+0 e-0 \x 'lit' "lit" and ';' sections (positive;negative;zero).
// Rounding is half away from zero (2.5 "F0" gives "3") on the value's shown digits: 7
// significant digits for floats, 15 for doubles, all of them for integers. A value that
// rounds to zero shows no minus sign ("-0.001" in "0.00" is "0.00").
#include <concepts>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CsFormat {
 public:
  // One argument of a composite format: a number that keeps its kind, or a finished text.
  struct Arg {
    enum class Kind { Signed, Unsigned, Float, Double, Bool, Text };
    Kind kind = Kind::Text;
    int bits = 64;  // width of an integer, for "X" of negative values
    std::int64_t i = 0;
    std::uint64_t u = 0;
    double d = 0;
    std::string text;
  };

  static std::string ToString(double value);
  static std::string ToString(float value);
  static std::string ToString(double value, std::string_view format);
  static std::string ToString(float value, std::string_view format);
  static std::string ToString(bool value) { return value ? "True" : "False"; }
  template <class T>
  requires(std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>) static std::string
      ToString(T value, std::string_view format = {}) {
    return FormatValue(MakeArg(value), format);
  }

  // Composite format: "{index[,alignment][:format]}", "{{" and "}}" for braces. A positive
  // alignment pads on the left, a negative one on the right (counted in code points).
  template <class... A>
  static std::string Format(std::string_view composite, const A&... args) {
    const Arg list[] = {MakeArg(args)..., Arg{}};
    return FormatList(composite, std::span<const Arg>(list, sizeof...(A)));
  }
  static std::string FormatList(std::string_view composite, std::span<const Arg> args);

  // The text of one argument under one format string (empty format: the default text).
  static std::string FormatValue(const Arg& arg, std::string_view format);

  template <class T>
  static Arg MakeArg(const T& value) {
    Arg a;
    if constexpr (std::same_as<T, Arg>) {
      a = value;
    } else if constexpr (std::same_as<T, bool>) {
      a.kind = Arg::Kind::Bool;
      a.text = value ? "True" : "False";
    } else if constexpr (std::same_as<T, char>) {
      a.text = std::string(1, value);
    } else if constexpr (std::is_enum_v<T>) {
      return MakeArg(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::integral<T> && std::is_signed_v<T>) {
      a.kind = Arg::Kind::Signed;
      a.bits = static_cast<int>(sizeof(T) * 8);
      a.i = value;
    } else if constexpr (std::integral<T>) {
      a.kind = Arg::Kind::Unsigned;
      a.bits = static_cast<int>(sizeof(T) * 8);
      a.u = value;
    } else if constexpr (std::same_as<T, float>) {
      a.kind = Arg::Kind::Float;
      a.d = value;
    } else if constexpr (std::floating_point<T>) {
      a.kind = Arg::Kind::Double;
      a.d = static_cast<double>(value);
    } else if constexpr (std::is_pointer_v<T> && std::convertible_to<T, const char*>) {
      if (value != nullptr) a.text = value;  // a missing text formats as empty
    } else if constexpr (std::convertible_to<const T&, std::string_view>) {
      a.text = std::string(std::string_view(value));
    } else if constexpr (requires { value.ToString(); }) {
      a.text = value.ToString();
    } else {
      static_assert(sizeof(T) == 0, "CsFormat: no text form for this argument type");
    }
    return a;
  }
};

}  // namespace engine
