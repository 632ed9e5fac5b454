#pragma once
// The common library's helpers on the engine's vectors: damping, component edits and
// conversions, angles of directions (degrees in [0, 360)), and points on rectangles.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Random.h"
#include "engine/render/RenderTypes.h"
#include "src/math/Vectors.h"

namespace engine {
class Transform;
}

namespace KW {

struct UtilVectorAndAngle {
  // Shortens v by dampValue: unchanged for dampValue <= 0, zero once it reaches |v|.
  static glm::vec3 Damp(const glm::vec3& v, float dampValue);
  static glm::vec2 Damp(const glm::vec2& v, float dampValue);
  static glm::vec3 Inverse(const glm::vec3& v) { return {1.f / v.x, 1.f / v.y, 1.f / v.z}; }
  static bool EqualsXZ(const glm::vec3& a, const glm::vec3& b) { return a.x == b.x && a.z == b.z; }
  static glm::vec3 To(float origin, float x, float y, float z) { return glm::vec3(x, y, z) * origin; }
  template <class V>
  static V Clone(const V& v) {
    return v;
  }
  // Each component above 180 comes down by 360, once.
  static glm::vec3 Clamp180_180(const glm::vec3& v);
  static void ChangeLocalY(engine::Transform& transform, float y);

  static glm::vec3 ChangeX(glm::vec3 v, float value) {
    v.x = value;
    return v;
  }
  static glm::vec3 ChangeY(glm::vec3 v, float value) {
    v.y = value;
    return v;
  }
  static glm::vec3 ChangeZ(glm::vec3 v, float value) {
    v.z = value;
    return v;
  }
  static glm::vec2 ChangeX(glm::vec2 v, float value) {
    v.x = value;
    return v;
  }
  static glm::vec2 ChangeY(glm::vec2 v, float value) {
    v.y = value;
    return v;
  }
  static glm::vec3 AddX(glm::vec3 v, float value) {
    v.x += value;
    return v;
  }
  static glm::vec3 AddY(glm::vec3 v, float value) {
    v.y += value;
    return v;
  }
  static glm::vec3 AddZ(glm::vec3 v, float value) {
    v.z += value;
    return v;
  }
  static glm::vec2 AddX(glm::vec2 v, float value) {
    v.x += value;
    return v;
  }
  static glm::vec2 AddY(glm::vec2 v, float value) {
    v.y += value;
    return v;
  }

  static glm::vec3 ToVec3_xy0(const glm::vec2& v, float Z) { return {v.x, v.y, Z}; }
  static glm::vec3 ToVec3_x0y(const glm::vec2& v, float Y) { return {v.x, Y, v.y}; }
  static glm::vec2 ToVec2_xy(const glm::vec3& v) { return {v.x, v.y}; }
  static glm::vec2 ToVec2_xz(const glm::vec3& v) { return {v.x, v.z}; }
  static HardNormV2 AsHardNorm_xz(const glm::vec3& v) { return HardNormV2(v.x, v.z); }
  static HardNormV2 AsHardNorm_xy(const glm::vec3& v) { return HardNormV2(v.x, v.y); }
  static SoftNormV2 AsSoftNorm_xz(const glm::vec3& v) { return SoftNormV2(v.x, v.z); }
  static SoftNormV2 AsSoftNorm_xy(const glm::vec3& v) { return SoftNormV2(v.x, v.y); }
  static float Averate(const glm::vec2& v) { return (v.x + v.y) / 2.f; }
  static float Averate(const glm::vec3& v) { return (v.x + v.y + v.z) / 3.f; }
  // A uniform random float in [range.x, range.y].
  static float GetRandomValue(const glm::vec2& range, engine::RandomEngine& rng = engine::Random::Engine());

  static float GetRad(const glm::vec2& fromZero);     // atan2, in (-pi, pi]
  static float GetDegree(const glm::vec2& fromZero);  // [0, 360)
  static float GetDegree(const glm::vec2& fromPos, const glm::vec2& toPos) { return GetDegree(toPos - fromPos); }
  static float GetDegreeXZ(const glm::vec3& fromPos, const glm::vec3& toPos);
  static float GetDegreeXY(const glm::vec3& fromPos, const glm::vec3& toPos);

  // The rectangle's point nearest to targetPos.
  static glm::vec2 ClosestPosition(const glm::vec2& targetPos, const engine::RectF& rect);
  // Where the ray from the box's centre towards targetPos leaves the box.
  static glm::vec2 CrossPosition(const glm::vec2& targetPos, const engine::RectF& rect);
  static glm::vec2 CrossPosition(const glm::vec2& targetPos, const glm::vec2& originPos, const glm::vec2& size);
  // Turned counter-clockwise by degree about the z axis.
  static glm::vec2 Rotate(const glm::vec2& v, float degree);
};

}  // namespace KW
