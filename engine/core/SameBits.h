#pragma once
// Whether two values hold the very same bits: 0 and -0 differ, as they may in what is worked out
// from them, and a NaN matches itself. Writing a value's own bits back, or working something out
// again from the same bits, changes nothing.
// (memcpy rather than std::bit_cast: the browser build's standard library lacks it; both compile
// to one load.)
#include <cstdint>
#include <cstring>

#include <glm/glm.hpp>

namespace engine {

inline std::uint32_t BitsOf(float f) {
  std::uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

inline bool SameBits(float a, float b) { return BitsOf(a) == BitsOf(b); }

// Vectors and quaternions, part by part.
template <class T>
bool SameBits(const T& a, const T& b) {
  for (glm::length_t i = 0; i < T::length(); ++i)
    if (BitsOf(a[i]) != BitsOf(b[i])) return false;
  return true;
}

}  // namespace engine
