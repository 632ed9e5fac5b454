#pragma once
// The common library's own 2D vector vocabulary: a free vector `V2` and two unit vectors,
// `HardNormV2` (always of length 1; a zero input falls back to straight up) and `SoftNormV2`
// (of length 1 or exactly zero, so the absence of a direction survives). Plain values that
// compare with exact float equality. Angles: degrees counter-clockwise from +x in
// (-180, 180]; "World" angles are clockwise from +y (90 - deg), "UI" angles deg - 90.
#include <cmath>
#include <cstdint>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Random.h"

namespace KW {

// Single-precision conversion factors, used by every angle helper of the library.
inline constexpr float kRad2Deg = 57.29578f;
inline constexpr float kDeg2Rad = 0.017453292f;
inline constexpr float kFullTurnRad = 6.2831855f;

struct HardNormV2;
struct SoftNormV2;

struct V2 {
  float x = 0;
  float y = 0;

  constexpr V2() = default;
  constexpr V2(float x_, float y_) : x(x_), y(y_) {}

  float length() const;
  float magnitude() const { return length(); }
  float sqrLength() const { return x * x + y * y; }
  float sqrMagnitude() const { return sqrLength(); }
  float rad() const;
  float GetRad() const { return rad(); }
  float deg() const { return rad() * kRad2Deg; }
  float GetDegree() const { return deg(); }
  float degWorld() const { return rad() * -kRad2Deg + 90.f; }
  float GetDegree_World() const { return degWorld(); }

  SoftNormV2 asSoftNorm() const;
  HardNormV2 asHardNorm() const;
  HardNormV2 AsHardNorm(const HardNormV2& basic) const;  // `basic` for the exact zero vector
  HardNormV2 AsRandomNorm(engine::RandomEngine& rng = engine::Random::Engine()) const;
  glm::vec2 AsVec2() const { return {x, y}; }
  glm::vec3 AsUI() const { return {x, y, 0.f}; }
  glm::vec3 AsVec3OnUI() const { return AsUI(); }
  glm::vec3 AsWorld() const { return {x, 0.f, y}; }
  glm::vec3 AsVec3OnWorld() const { return AsWorld(); }
  glm::vec3 AsXZ(float Y) const { return {x, Y, y}; }

  V2 Vertical() const { return {-y, x}; }
  V2 Reverse() const { return {-x, -y}; }
  V2 GetRotatePos(float degree) const;
  // A uniform random float between x and y, both included.
  float GetMinMaxRange(engine::RandomEngine& rng = engine::Random::Engine()) const;
  float InnerProduct(const V2& another) const { return x * another.x + y * another.y; }
  // Both components zero or among the tiniest denormals.
  bool IsEmpty() const;

  V2& Set(float x_, float y_) {
    x = x_, y = y_;
    return *this;
  }
  V2& SetX(float x_) {
    x = x_;
    return *this;
  }
  V2& SetY(float y_) {
    y = y_;
    return *this;
  }
  V2& AddX(float dx) {
    x += dx;
    return *this;
  }
  V2& AddY(float dy) {
    y += dy;
    return *this;
  }
  V2& Scale(float sx, float sy) {
    x *= sx, y *= sy;
    return *this;
  }
  V2& ScaleX(float sx) {
    x *= sx;
    return *this;
  }
  V2& ScaleY(float sy) {
    y *= sy;
    return *this;
  }
  std::string ToString() const;  // "x: 1.5, y: -2"
  int GetHashCode() const { return 0; }

  static const HardNormV2 RIGHT, RIGHT_UP, UP, UP_LEFT, LEFT, LEFT_DOWN, DOWN, DOWN_RIGHT;
  static const HardNormV2 ONE;  // the unit diagonal, not (1, 1)
  static const SoftNormV2 ZERO;
  static HardNormV2 MakeForRad(float rad);
  static HardNormV2 MakeForDeg(float degree);
  static HardNormV2 MakeForDeg_World(float degree);
  static glm::vec2 MakeForDegAsVector2(float degree);  // 0 points up
  static HardNormV2 RandomNorm(engine::RandomEngine& rng = engine::Random::Engine());
  static V2 RandomV2(float length, engine::RandomEngine& rng = engine::Random::Engine());
  static V2 RandomV2(float minLength, float maxLength, engine::RandomEngine& rng = engine::Random::Engine());
};

constexpr V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr V2 operator-(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr V2 operator*(V2 a, V2 b) { return {a.x * b.x, a.y * b.y}; }
constexpr V2 operator/(V2 a, V2 b) { return {a.x / b.x, a.y / b.y}; }
constexpr V2 operator*(V2 a, float k) { return {a.x * k, a.y * k}; }
constexpr V2 operator*(float k, V2 a) { return {a.x * k, a.y * k}; }
constexpr V2 operator/(V2 a, float k) { return {a.x / k, a.y / k}; }
constexpr V2 operator/(float k, V2 a) { return {k / a.x, k / a.y}; }
constexpr bool operator==(V2 a, V2 b) { return a.x == b.x && a.y == b.y; }

// What the two unit vectors share. Components are read-only outside the constructors and
// the rotations; every arithmetic result is a free `V2`.
template <class Self>
class NormV2Base {
 public:
  constexpr float x() const { return x_; }
  constexpr float y() const { return y_; }
  V2 AsV2() const { return {x_, y_}; }
  operator V2() const { return AsV2(); }
  glm::vec2 AsVector2() const { return {x_, y_}; }
  glm::vec2 AsVec2() const { return {x_, y_}; }
  // Taken as already of unit length: no division, no clamping (|x| > 1 gives NaN).
  float rad_Math() const;
  float deg_Math() const { return rad_Math() * kRad2Deg; }
  float deg_HostUI() const { return deg_Math() - 90.f; }
  float deg_HostWorld() const { return -deg_Math() + 90.f; }
  glm::vec3 eulerAnglesUI() const { return {0.f, 0.f, deg_Math() - 90.f}; }
  glm::vec3 eulerAnglesWorld() const { return {0.f, 90.f - deg_Math(), 0.f}; }
  Self& RotateRad(float rad);
  Self& RotateDeg(float deg) { return RotateRad(deg * kDeg2Rad); }

  // Equal only to a `V2` with the same components; any other kind of value is unequal.
  bool Equals(const V2& other) const { return other.x == x_ && other.y == y_; }
  template <class Other>
  bool Equals(const Other&) const {
    return false;
  }
  int GetHashCode() const { return 0; }
  friend bool operator==(const Self& a, const Self& b) { return a.x_ == b.x_ && a.y_ == b.y_; }

 protected:
  constexpr NormV2Base() = default;
  constexpr NormV2Base(float x, float y) : x_(x), y_(y) {}
  float x_ = 0;
  float y_ = 0;
};

struct HardNormV2 : NormV2Base<HardNormV2> {
  HardNormV2(float x, float y);  // (0, 0) becomes UP
  explicit HardNormV2(const SoftNormV2& n);
  constexpr HardNormV2() : NormV2Base(0.f, 1.f) {}

  float rad() const { return AsV2().rad(); }
  float deg() const { return AsV2().deg(); }
  float degWorld() const { return AsV2().degWorld(); }
  glm::vec3 AsVec3OnUI() const { return {x_, y_, 0.f}; }
  glm::vec3 AsVec3OnWorld() const { return {x_, 0.f, y_}; }

  static const HardNormV2 RIGHT, RIGHT_UP, UP, UP_LEFT, LEFT, LEFT_DOWN, DOWN, DOWN_RIGHT, DEFAULT;

 private:
  struct Exact {};
  constexpr HardNormV2(Exact, float x, float y) : NormV2Base(x, y) {}
  friend struct SoftNormV2;
};

struct SoftNormV2 : NormV2Base<SoftNormV2> {
  SoftNormV2(float x, float y);  // (0, 0) stays (0, 0)
  constexpr SoftNormV2(const HardNormV2& h) : NormV2Base(h.x(), h.y()) {}
  constexpr SoftNormV2() = default;

  glm::vec2 AsVec3() const { return {x_, y_}; }
  HardNormV2 AsHard() const { return HardNormV2(*this); }
  bool IsZero() const { return x_ == 0.f && y_ == 0.f; }

  static const SoftNormV2 RIGHT, RIGHT_UP, UP, UP_LEFT, LEFT, LEFT_DOWN, DOWN, DOWN_RIGHT, DEFAULT;

 private:
  struct Exact {};
  constexpr SoftNormV2(Exact, float x, float y) : NormV2Base(x, y) {}
};

template <class Self>
float NormV2Base<Self>::rad_Math() const {
  const float r = std::acos(x_);
  return y_ < 0.f ? -r : r;
}

template <class Self>
Self& NormV2Base<Self>::RotateRad(float rad) {
  const float c = std::cos(rad), s = std::sin(rad);
  const float nx = x_ * c - y_ * s;
  y_ = x_ * s + y_ * c;
  x_ = nx;
  return static_cast<Self&>(*this);
}

// normalise(1, 1) in single precision: 1 / sqrt(2) rounded to float.
inline constexpr float kUnitDiagonal = 0.70710677f;

inline constexpr HardNormV2 HardNormV2::RIGHT{Exact{}, 1.f, 0.f};
inline constexpr HardNormV2 HardNormV2::RIGHT_UP{Exact{}, kUnitDiagonal, kUnitDiagonal};
inline constexpr HardNormV2 HardNormV2::UP{Exact{}, 0.f, 1.f};
inline constexpr HardNormV2 HardNormV2::UP_LEFT{Exact{}, -kUnitDiagonal, kUnitDiagonal};
inline constexpr HardNormV2 HardNormV2::LEFT{Exact{}, -1.f, 0.f};
inline constexpr HardNormV2 HardNormV2::LEFT_DOWN{Exact{}, -kUnitDiagonal, -kUnitDiagonal};
inline constexpr HardNormV2 HardNormV2::DOWN{Exact{}, 0.f, -1.f};
inline constexpr HardNormV2 HardNormV2::DOWN_RIGHT{Exact{}, kUnitDiagonal, -kUnitDiagonal};
inline constexpr HardNormV2 HardNormV2::DEFAULT = HardNormV2::UP;

inline constexpr SoftNormV2 SoftNormV2::RIGHT{HardNormV2::RIGHT};
inline constexpr SoftNormV2 SoftNormV2::RIGHT_UP{HardNormV2::RIGHT_UP};
inline constexpr SoftNormV2 SoftNormV2::UP{HardNormV2::UP};
inline constexpr SoftNormV2 SoftNormV2::UP_LEFT{HardNormV2::UP_LEFT};
inline constexpr SoftNormV2 SoftNormV2::LEFT{HardNormV2::LEFT};
inline constexpr SoftNormV2 SoftNormV2::LEFT_DOWN{HardNormV2::LEFT_DOWN};
inline constexpr SoftNormV2 SoftNormV2::DOWN{HardNormV2::DOWN};
inline constexpr SoftNormV2 SoftNormV2::DOWN_RIGHT{HardNormV2::DOWN_RIGHT};
inline constexpr SoftNormV2 SoftNormV2::DEFAULT{Exact{}, 0.f, 0.f};

inline constexpr HardNormV2 V2::RIGHT = HardNormV2::RIGHT;
inline constexpr HardNormV2 V2::RIGHT_UP = HardNormV2::RIGHT_UP;
inline constexpr HardNormV2 V2::UP = HardNormV2::UP;
inline constexpr HardNormV2 V2::UP_LEFT = HardNormV2::UP_LEFT;
inline constexpr HardNormV2 V2::LEFT = HardNormV2::LEFT;
inline constexpr HardNormV2 V2::LEFT_DOWN = HardNormV2::LEFT_DOWN;
inline constexpr HardNormV2 V2::DOWN = HardNormV2::DOWN;
inline constexpr HardNormV2 V2::DOWN_RIGHT = HardNormV2::DOWN_RIGHT;
inline constexpr HardNormV2 V2::ONE = HardNormV2::RIGHT_UP;
inline constexpr SoftNormV2 V2::ZERO = SoftNormV2::DEFAULT;

}  // namespace KW
