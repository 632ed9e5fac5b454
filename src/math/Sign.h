#pragma once
// A three-state sign held in one byte: 0 minus, 1 zero, 2 plus. A default Sign is minus;
// the zero state exists only for values set directly.
#include <cstdint>

#include "engine/core/Random.h"

namespace KW {

struct Sign {
  std::uint8_t value = 0;

  constexpr Sign() = default;
  constexpr explicit Sign(bool b) : value(b ? 2 : 0) {}
  constexpr explicit Sign(float x) : value(x >= 0.f ? 2 : 0) {}  // 0 counts as plus

  // Plus when a random value in [0, 1] is below 0.5.
  static Sign Random(engine::RandomEngine& rng = engine::Random::Engine());

  constexpr explicit operator int() const { return static_cast<int>(value) - 1; }
  constexpr int AsInt() const { return static_cast<int>(value) - 1; }  // -1, 0, +1
  constexpr bool Equals(const Sign& other) const { return value == other.value; }
  friend constexpr bool operator==(const Sign& a, const Sign& b) { return a.value == b.value; }

  static const Sign Plus;
  static const Sign Minus;
};

inline constexpr Sign Sign::Plus{true};
inline constexpr Sign Sign::Minus{false};

}  // namespace KW
