/*
 * Shortens vectors, measures the angles of directions and finds points on rectangles. The 2D and
 * 3D Damp share one template. The XZ and XY angle helpers drop one axis and pass the two points to
 * the 2D GetDegree, which measures from the first to the second.
 */
#include "src/math/UtilVectorAndAngle.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "src/math/RandomDraw.h"
#include "src/math/UtilMath.h"

namespace KW {
namespace {

// The engine's normalisation: the zero vector for lengths up to 1e-5.
template <class V>
V Normalized(const V& v) {
  const float length = glm::length(v);
  return length > 0.00001f ? v / length : V(0.f);
}

template <class V>
V DampImpl(const V& v, float dampValue) {
  // Written as a negation so that a NaN dampValue also leaves v unchanged.
  if (!(dampValue > 0.f)) return v;
  // Only the length shrinks, not the direction: (3, 4) damped by 2 goes from length 5 to 3, giving
  // (1.8, 2.4). The strict comparison sends an equal length to the zero return, so v never
  // reverses.
  if (dampValue < glm::length(v)) return v - Normalized(v) * dampValue;
  return V(0.f);
}

}  // namespace

glm::vec3 UtilVectorAndAngle::Damp(const glm::vec3& v, float dampValue) { return DampImpl(v, dampValue); }
glm::vec2 UtilVectorAndAngle::Damp(const glm::vec2& v, float dampValue) { return DampImpl(v, dampValue); }

glm::vec3 UtilVectorAndAngle::Clamp180_180(const glm::vec3& v) {
  // Brings angles from [0, 360) into (-180, 180], so 270 becomes -90. Negative components pass
  // through unchanged.
  auto once = [](float c) { return c > 180.f ? c - 360.f : c; };
  return {once(v.x), once(v.y), once(v.z)};
}

void UtilVectorAndAngle::ChangeLocalY(engine::Transform& transform, float y) {
  glm::vec3 p = transform.localPosition();
  p.y = y;
  transform.SetLocalPosition(p);
}

float UtilVectorAndAngle::GetRandomValue(const glm::vec2& range, engine::RandomEngine& rng) {
  return RandomDraw::Range(rng, range.x, range.y);
}

float UtilVectorAndAngle::GetRad(const glm::vec2& fromZero) { return std::atan2(fromZero.y, fromZero.x); }

float UtilVectorAndAngle::GetDegree(const glm::vec2& fromZero) {
  // atan2 gives negative angles below the x axis, and the wrap lifts them: (0, -1) goes from -90
  // to 270.
  return UtilMath::WrapDegree360(std::atan2(fromZero.y, fromZero.x) * kRad2Deg);
}

float UtilVectorAndAngle::GetDegreeXZ(const glm::vec3& fromPos, const glm::vec3& toPos) {
  return GetDegree(glm::vec2(fromPos.x, fromPos.z), glm::vec2(toPos.x, toPos.z));
}

float UtilVectorAndAngle::GetDegreeXY(const glm::vec3& fromPos, const glm::vec3& toPos) {
  return GetDegree(glm::vec2(fromPos.x, fromPos.y), glm::vec2(toPos.x, toPos.y));
}

// Each axis is limited on its own, so a target inside the rectangle comes back as it is.
glm::vec2 UtilVectorAndAngle::ClosestPosition(const glm::vec2& targetPos, const engine::RectF& rect) {
  // The lower limit goes last, so it wins for a rectangle of negative size.
  return {std::max(std::min(targetPos.x, rect.xMax()), rect.x), std::max(std::min(targetPos.y, rect.yMax()), rect.y)};
}

glm::vec2 UtilVectorAndAngle::CrossPosition(const glm::vec2& targetPos, const engine::RectF& rect) {
  // rect.x and rect.y are the lower corner here, so half the size is added to get the centre.
  return CrossPosition(targetPos, {rect.x + rect.w / 2.f, rect.y + rect.h / 2.f}, {rect.w, rect.h});
}

glm::vec2 UtilVectorAndAngle::CrossPosition(const glm::vec2& targetPos, const glm::vec2& originPos,
                                            const glm::vec2& size) {
  const glm::vec2 d = targetPos - originPos;
  const float theta = std::atan2(d.y, d.x);
  const float c = std::cos(theta), s = std::sin(theta);
  const glm::vec2 h = size / 2.f;
  const float bx = c > 0.f ? h.x : -h.x;
  // tx and ty are the distances along the ray to the vertical and the horizontal side it faces. A
  // ray parallel to a side divides by zero and gets infinity, so the other side is chosen.
  const float tx = std::fabs(bx / c);
  const float by = s > 0.f ? h.y : -h.y;
  const float ty = std::fabs(by / s);
  // The nearer side is where the ray leaves. For a 4 x 2 box at the origin and target (3, 3), tx
  // is about 2.83 and ty about 1.41, so the result is (1, 1). A target on the centre has angle 0
  // and gives the middle of the right side.
  const glm::vec2 edge = tx < ty ? glm::vec2(bx, s * tx) : glm::vec2(c * ty, by);
  return originPos + edge;
}

glm::vec2 UtilVectorAndAngle::Rotate(const glm::vec2& v, float degree) {
  const glm::quat q = glm::angleAxis(degree * kDeg2Rad, glm::vec3(0.f, 0.f, 1.f));
  const glm::vec3 r = q * glm::vec3(v, 0.f);
  return {r.x, r.y};
}

}  // namespace KW
