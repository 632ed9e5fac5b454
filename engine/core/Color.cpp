#include "engine/core/Color.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Returns -1 for a non-digit, since 0 is a valid result.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

}  // namespace

std::optional<Color> Color::FromHex(std::string_view hex) {
  if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  // Alpha starts at 255, so six-digit text gives an opaque colour.
  std::uint8_t bytes[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i < hex.size() / 2; ++i) {
    const int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[i] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  return FromRgba8(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::optional<Color> Color::FromName(std::string_view name) {
  struct Named {
    std::string_view name;
    Color color;
  };
  static constexpr Named kNames[] = {
      {"white", White()},
      {"black", Black()},
      {"red", Red()},
      {"green", {0, 0.5f, 0, 1}},
      {"blue", Blue()},
      {"yellow", {1, 1, 0, 1}},
      {"cyan", Cyan()},
      {"aqua", Cyan()},
      {"magenta", Magenta()},
      {"grey", Gray()},
      {"gray", Gray()},
      {"orange", {1, 0.647f, 0, 1}},
      {"purple", {0.5f, 0, 0.5f, 1}},
      {"brown", {0.647f, 0.165f, 0.165f, 1}},
      {"lime", {0, 1, 0, 1}},
      {"silver", {0.753f, 0.753f, 0.753f, 1}},
      {"navy", {0, 0, 0.5f, 1}},
      {"maroon", {0.5f, 0, 0, 1}},
      {"olive", {0.5f, 0.5f, 0, 1}},
      {"teal", {0, 0.5f, 0.5f, 1}},
      {"clear", Clear()},
  };
  for (const auto& n : kNames)
    if (n.name == name) return n.color;
  if (!name.empty() && name.front() == '#') return FromHex(name);
  return std::nullopt;
}

std::uint32_t Color::ToRgba8() const {
  return (std::uint32_t(ToByte(r)) << 24) | (std::uint32_t(ToByte(g)) << 16) | (std::uint32_t(ToByte(b)) << 8) |
         std::uint32_t(ToByte(a));
}

std::string Color::ToHex() const { return fmt::format("{:08X}", ToRgba8()); }

Color Color::HSVToRGB(float h, float s, float v) {
  // Hue is in turns and wraps: 1.25 and -0.75 both become 0.25.
  h = h - std::floor(h);
  const float h6 = h * 6.f;
  // A tiny negative hue can round to exactly 1 above, making h6 6; the modulo sends it back to
  // sector 0.
  const int i = static_cast<int>(h6) % 6;
  const float f = h6 - std::floor(h6);
  // For h = 0.25 and s = v = 1, h6 is 1.5: sector 1, f = 0.5, q = 0.5, p = 0, giving (0.5, 1, 0).
  const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
  }
}

void Color::RGBToHSV(float& h, float& s, float& v) const {
  const float mx = std::max({r, g, b}), mn = std::min({r, g, b});
  const float d = mx - mn;
  v = mx;
  s = mx > 0 ? d / mx : 0;
  // Greys have no hue; leaving here with 0 also avoids dividing by zero below.
  if (d <= 0) {
    h = 0;
    return;
  }
  // The 6 keeps the hue from going negative: (1, 0, 0.5) gives -0.5 + 6 = 5.5, then about 0.917 of
  // a turn.
  if (mx == r) h = (g - b) / d + (g < b ? 6.f : 0.f);
  else if (mx == g) h = (b - r) / d + 2.f;
  else h = (r - g) / d + 4.f;
  h /= 6.f;
}

Color Color::LerpUnclamped(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Color::Lerp(const Color& a, const Color& b, float t) { return LerpUnclamped(a, b, std::clamp(t, 0.f, 1.f)); }

}  // namespace engine
