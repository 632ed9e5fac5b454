/*
 * Computes lengths, angles, rotations and random picks for the free vector, and builds the two
 * unit vectors. Both two-float constructors go through one normalising step that differs only in
 * its treatment of (0, 0). Directions made from an angle take cosine and sine, then pass through
 * the hard constructor; random directions draw an angle first.
 */
#include "src/math/Vectors.h"

#include <cmath>
#include <limits>

#include "engine/core/CsFormat.h"
#include "src/math/RandomDraw.h"

namespace KW {
namespace {

// The three steps both unit vectors share; `hard` decides what becomes of (0, 0).
void Normalise(float& x, float& y, bool hard) {
  if (x == 0.f && y == 0.f) {
    if (hard) y = 1.f;
    return;
  }
  const float sqr = x * x + y * y;
  // Leaves components whose squared length is already 1 bit for bit as given, which matters
  // because equality is exact.
  if (sqr == 1.f) return;
  const float length = std::sqrt(sqr);
  x /= length;
  y /= length;
}

// The engine's approximate comparison with zero: |c| < max(1e-6 |c|, 8 x smallest float).
bool ApproximatelyZero(float c) {
  // The relative term can never exceed |c|, so only the bound of 8 smallest denormals decides.
  return std::fabs(c) < std::fmax(0.000001f * std::fabs(c), std::numeric_limits<float>::denorm_min() * 8.f);
}

}  // namespace

float V2::length() const { return std::sqrt(x * x + y * y); }

float V2::rad() const {
  // Avoids 0 / 0, which would make the angle NaN.
  if (x == 0.f && y == 0.f) return 0.f;
  const float r = std::acos(x / length());
  // acos covers only [0, pi], so y supplies the sign: (0, -1) gives -pi/2, while (-1, 0) gives
  // +pi.
  return y < 0.f ? -r : r;
}

SoftNormV2 V2::asSoftNorm() const { return SoftNormV2(x, y); }
HardNormV2 V2::asHardNorm() const { return HardNormV2(x, y); }

HardNormV2 V2::AsHardNorm(const HardNormV2& basic) const { return x == 0.f && y == 0.f ? basic : HardNormV2(x, y); }

HardNormV2 V2::AsRandomNorm(engine::RandomEngine& rng) const {
  // Draws from rng only for the zero vector.
  return x == 0.f && y == 0.f ? RandomNorm(rng) : HardNormV2(x, y);
}

V2 V2::GetRotatePos(float degree) const {
  const float a = degree * kDeg2Rad;
  const float c = std::cos(a), s = std::sin(a);
  return {c * x - s * y, s * x + c * y};
}

float V2::GetMinMaxRange(engine::RandomEngine& rng) const { return RandomDraw::Range(rng, x, y); }

bool V2::IsEmpty() const { return ApproximatelyZero(x) && ApproximatelyZero(y); }

std::string V2::ToString() const {
  return "x: " + engine::CsFormat::ToString(x) + ", y: " + engine::CsFormat::ToString(y);
}

HardNormV2 V2::MakeForRad(float rad) { return HardNormV2(std::cos(rad), std::sin(rad)); }
HardNormV2 V2::MakeForDeg(float degree) { return MakeForRad(degree * kDeg2Rad); }
// 0 gives up and 90 gives right.
HardNormV2 V2::MakeForDeg_World(float degree) { return MakeForRad((90.f - degree) * kDeg2Rad); }

glm::vec2 V2::MakeForDegAsVector2(float degree) {
  const float a = (degree + 90.f) * kDeg2Rad;
  // Counter-clockwise, so 90 points left.
  return {std::cos(a), std::sin(a)};
}

HardNormV2 V2::RandomNorm(engine::RandomEngine& rng) { return MakeForRad(RandomDraw::Range(rng, 0.f, kFullTurnRad)); }

V2 V2::RandomV2(float length, engine::RandomEngine& rng) { return RandomNorm(rng) * length; }

V2 V2::RandomV2(float minLength, float maxLength, engine::RandomEngine& rng) {
  // Two draws, length before angle; swapping them changes seeded results.
  return RandomV2(RandomDraw::Range(rng, minLength, maxLength), rng);
}

HardNormV2::HardNormV2(float x, float y) : NormV2Base(x, y) { Normalise(x_, y_, true); }

// Copies without normalising again, so any rounding drift from rotations carries over.
HardNormV2::HardNormV2(const SoftNormV2& n) : NormV2Base(n.IsZero() ? 0.f : n.x(), n.IsZero() ? 1.f : n.y()) {}

SoftNormV2::SoftNormV2(float x, float y) : NormV2Base(x, y) { Normalise(x_, y_, false); }

}  // namespace KW
