/*
 * Turns angles into vectors and back, rotates vectors by fixed or random angles, and builds
 * orientations from a direction. The degree versions convert and hand over to the radian ones, and
 * the random 2D turns end in Rotate_Ref. The random helpers advance the generator passed in, so
 * the number and order of their draws are part of their result.
 */
#include "src/math/EX_Vector.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "src/math/RandomDraw.h"
#include "src/math/Vectors.h"

namespace ZEB {
namespace {

// The cutoff of 1e-5 matches NearlyEqual, whose 1e-10 is a squared length.
glm::vec3 NormalizedOrZero(const glm::vec3& v) {
  const float length = glm::length(v);
  return length > 0.00001f ? v / length : glm::vec3(0.f);
}

}  // namespace

glm::vec2 EX_Vector::RandomNorm(engine::RandomEngine& rng) {
  return MakeForRad(KW::RandomDraw::Value(rng) * 3.14159265f * 2.f);
}

glm::vec2 EX_Vector::MakeForRad(float rad) { return {std::cos(rad), std::sin(rad)}; }
glm::vec2 EX_Vector::MakeForDeg(float deg) { return MakeForRad(deg * KW::kDeg2Rad); }

float EX_Vector::GetRad(const glm::vec2& v) {
  if (NearlyEqual(v, glm::vec2(0.f))) return 0.f;
  // acos covers only 0 to pi, so the sign of y picks the half: (0, 1) gives pi/2 and (0, -1) gives
  // -pi/2. The check above keeps a zero length out of the division.
  const float r = std::acos(v.x / glm::length(v));
  return v.y > 0.f ? r : -r;
}

float EX_Vector::GetDegree(const glm::vec2& v) { return GetRad(v) * KW::kRad2Deg; }

float EX_Vector::GetRad(const glm::vec3& v) {
  if (NearlyEqual(v, glm::vec3(0.f))) return 0.f;
  const float r = std::acos(v.x / glm::length(v));
  return v.y > 0.f ? r : -r;
}

float EX_Vector::GetDegree(const glm::vec3& v) { return GetRad(v) * KW::kRad2Deg; }

glm::quat EX_Vector::AsQuaternion(const glm::vec3& v) {
  const glm::vec3 forward(0.f, 0.f, 1.f);
  const glm::vec3 to = NormalizedOrZero(v);
  if (to == glm::vec3(0.f)) return glm::quat(1.f, 0.f, 0.f, 0.f);
  const float cosine = glm::dot(forward, to);
  // For opposite directions the cross product and 1 + cosine both vanish, leaving nothing to
  // normalise, so a half turn about y is given directly.
  if (cosine < -0.999999f) return glm::angleAxis(3.14159265f, glm::vec3(0.f, 1.f, 0.f));  // straight back
  const glm::vec3 axis = glm::cross(forward, to);
  // A quaternion of (1 + cosine, cross product) has the direction of the half-angle rotation, so
  // normalising it is enough and no trigonometry is needed. For v = (1, 0, 0) it is (1, 0, 1, 0)
  // before normalising, a quarter turn about y.
  return glm::normalize(glm::quat(1.f + cosine, axis.x, axis.y, axis.z));
}

int EX_Vector::MMRandom(const glm::ivec2& v, engine::RandomEngine& rng) { return KW::RandomDraw::Range(rng, v.x, v.y); }

float EX_Vector::MMRandom(const glm::vec2& v, engine::RandomEngine& rng) {
  return KW::RandomDraw::Range(rng, v.x, v.y);
}

glm::vec3 EX_Vector::RandomRotate_In(const glm::vec3& v, float rangeDegree, engine::RandomEngine& rng) {
  // Separate locals fix the draw order; draws written as constructor arguments could run in any
  // order. For a rangeDegree of 30, draws of 0, 0.5 and 1 become -15, 0 and 15 degrees.
  const float r1 = KW::RandomDraw::Value(rng);
  const float r2 = KW::RandomDraw::Value(rng);
  const float r3 = KW::RandomDraw::Value(rng);
  const glm::vec3 euler((r1 - 0.5f) * rangeDegree, (r2 - 0.5f) * rangeDegree, (r3 - 0.5f) * rangeDegree);
  return engine::QuatFromEuler(euler) * v;
}

void EX_Vector::RandomRotate_Ref(glm::vec3& v, float rangeDegree, engine::RandomEngine& rng) {
  v = RandomRotate_In(v, rangeDegree, rng);
}

glm::vec2 EX_Vector::RandomRotate_In(const glm::vec2& v, float rangeDegree, engine::RandomEngine& rng) {
  glm::vec2 out = v;
  Rotate_Ref(out, (KW::RandomDraw::Value(rng) - 0.5f) * rangeDegree);
  return out;
}

// Makes the same single draw as the copying version, so equal generator states give equal results.
void EX_Vector::RandomRotate_Ref(glm::vec2& v, float rangeDegree, engine::RandomEngine& rng) {
  Rotate_Ref(v, (KW::RandomDraw::Value(rng) - 0.5f) * rangeDegree);
}

void EX_Vector::Rotate_Ref(glm::vec2& v, float degree) {
  const float a = degree * KW::kDeg2Rad;
  const float c = std::cos(a), s = std::sin(a);
  // Both components are computed from the old v before the assignment. A positive degree turns
  // counter-clockwise: (1, 0) by 90 becomes (0, 1).
  v = {c * v.x - s * v.y, s * v.x + c * v.y};
}

glm::vec3 EX_Vector::RotateTo(const glm::vec3& rotatee, const glm::vec3& front) {
  if (NearlyEqual(front, glm::vec3(0.f))) return glm::vec3(0.f);
  const glm::vec3 f = NormalizedOrZero(front);
  // This is world up crossed with f, so it is always horizontal; the next vector is f crossed with
  // right. For front = (1, 0, 0), right is (0, 0, -1) and up is (0, 1, 0), so rotatee (0, 0, 2)
  // becomes (2, 0, 0).
  const glm::vec3 right = NormalizedOrZero(glm::vec3(f.z, 0.f, -f.x));
  const glm::vec3 up = NormalizedOrZero(glm::vec3(-f.y * f.x, f.x * f.x + f.z * f.z, -f.y * f.z));
  return right * rotatee.x + up * rotatee.y + f * rotatee.z;
}

bool EX_Vector::NearlyEqual(const glm::vec2& a, const glm::vec2& b) {
  const glm::vec2 d = a - b;
  return glm::dot(d, d) < 1e-10f;
}

bool EX_Vector::NearlyEqual(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = a - b;
  return glm::dot(d, d) < 1e-10f;
}

}  // namespace ZEB
