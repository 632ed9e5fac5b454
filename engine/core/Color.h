#pragma once
// An RGBA colour with float channels in 0..1, as the renderer, UI and tweens use it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  // Transparent black, so fading from it to a colour also darkens the steps between.
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
  static constexpr Color Cyan() { return {0, 1, 1, 1}; }
  static constexpr Color Magenta() { return {1, 0, 1, 1}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }

  // "#rrggbb" or "#rrggbbaa" (the leading # is optional).
  static std::optional<Color> FromHex(std::string_view hex);
  // A named colour of rich-text tags ("yellow", "red", ...) or a hex text.
  static std::optional<Color> FromName(std::string_view name);
  // Bytes 0 and 255 map exactly to 0 and 1, and ToRgba8() gives back the same bytes for every
  // input.
  static constexpr Color FromRgba8(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
  }
  std::uint32_t ToRgba8() const;  // 0xRRGGBBAA
  std::string ToHex() const;      // "RRGGBBAA"

  static Color HSVToRGB(float h, float s, float v);
  void RGBToHSV(float& h, float& s, float& v) const;
  static Color Lerp(const Color& a, const Color& b, float t);  // t clamped to 0..1
  static Color LerpUnclamped(const Color& a, const Color& b, float t);

  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Compares the floats exactly: two colours with the same ToHex() text can still be unequal.
  friend constexpr bool operator==(const Color&, const Color&) = default;
  friend Color operator*(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
  // Alpha is scaled with the rest: an opaque colour times 0.5 is half transparent as well as
  // darker. Use WithAlpha() to set the opacity again.
  friend Color operator*(const Color& x, float k) { return {x.r * k, x.g * k, x.b * k, x.a * k}; }
  friend Color operator+(const Color& x, const Color& y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
  // Alpha is subtracted too, so the difference of two opaque colours has alpha 0.
  friend Color operator-(const Color& x, const Color& y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
};

}  // namespace engine
