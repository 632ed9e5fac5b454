#pragma once
// The game's helpers on the engine's vectors. Members ending in _Ref change the vector
// passed in place; members ending in _In return a changed copy. Angles here are measured
// from +x with acos, negative unless y > 0: (-1, 0) gives -180 degrees.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Random.h"

namespace ZEB {

struct EX_Vector {
  static glm::vec3 RandomNorm3() { return engine::Random::onUnitSphere(); }
  static glm::vec3 insideUnitSphere() { return engine::Random::insideUnitSphere(); }
  static glm::vec2 insideUnitCircle() { return engine::Random::insideUnitCircle(); }
  static glm::vec2 RandomNorm(engine::RandomEngine& rng = engine::Random::Engine());
  static glm::vec2 MakeForRad(float rad);
  static glm::vec2 MakeForDeg(float deg);

  static float GetRad(const glm::vec2& v);
  static float GetDegree(const glm::vec2& v);
  static float GetRad(const glm::vec3& v);  // z enters only through the length
  static float GetDegree(const glm::vec3& v);

  static void Inverse_Ref(glm::vec2& v) { v = Inverse_In(v); }
  static void Inverse_Ref(glm::vec3& v) { v = Inverse_In(v); }
  static glm::vec2 Inverse_In(const glm::vec2& v) { return {1.f / v.x, 1.f / v.y}; }
  static glm::vec2 Inverse_In(const glm::ivec2& v) { return Inverse_In(glm::vec2(v)); }
  static glm::vec3 Inverse_In(const glm::vec3& v) { return {1.f / v.x, 1.f / v.y, 1.f / v.z}; }
  static glm::vec3 Inverse_In(const glm::ivec3& v) { return Inverse_In(glm::vec3(v)); }

  // The rotation that turns the forward direction (0, 0, 1) onto v; none for a zero v.
  static glm::quat AsQuaternion(const glm::vec3& v);

  static void ChangeX_Ref(glm::vec2& v, float val) { v.x = val; }
  static void ChangeY_Ref(glm::vec2& v, float val) { v.y = val; }
  static void ChangeX_Ref(glm::vec3& v, float val) { v.x = val; }
  static void ChangeY_Ref(glm::vec3& v, float val) { v.y = val; }
  static void ChangeZ_Ref(glm::vec3& v, float val) { v.z = val; }
  static glm::vec2 ChangeX_In(glm::vec2 v, float val) {
    v.x = val;
    return v;
  }
  static glm::vec2 ChangeY_In(glm::vec2 v, float val) {
    v.y = val;
    return v;
  }
  static glm::vec3 ChangeX_In(glm::vec3 v, float val) {
    v.x = val;
    return v;
  }
  static glm::vec3 ChangeY_In(glm::vec3 v, float val) {
    v.y = val;
    return v;
  }
  static glm::vec3 ChangeZ_In(glm::vec3 v, float val) {
    v.z = val;
    return v;
  }
  static void AddX_Ref(glm::vec2& v, float val) { v.x += val; }
  static void AddY_Ref(glm::vec2& v, float val) { v.y += val; }
  static void AddX_Ref(glm::vec3& v, float val) { v.x += val; }
  static void AddY_Ref(glm::vec3& v, float val) { v.y += val; }
  static void AddZ_Ref(glm::vec3& v, float val) { v.z += val; }
  static glm::vec2 AddX_In(glm::vec2 v, float val) {
    v.x += val;
    return v;
  }
  static glm::vec2 AddY_In(glm::vec2 v, float val) {
    v.y += val;
    return v;
  }
  static glm::vec3 AddX_In(glm::vec3 v, float val) {
    v.x += val;
    return v;
  }
  static glm::vec3 AddY_In(glm::vec3 v, float val) {
    v.y += val;
    return v;
  }
  static glm::vec3 AddZ_In(glm::vec3 v, float val) {
    v.z += val;
    return v;
  }

  static int MMRandom(const glm::ivec2& v, engine::RandomEngine& rng = engine::Random::Engine());   // [x, y)
  static float MMRandom(const glm::vec2& v, engine::RandomEngine& rng = engine::Random::Engine());  // [x, y]
  // Turned by random Euler angles within +-rangeDegree/2 on each axis (three draws: x, y, z).
  static glm::vec3 RandomRotate_In(const glm::vec3& v, float rangeDegree,
                                   engine::RandomEngine& rng = engine::Random::Engine());
  static void RandomRotate_Ref(glm::vec3& v, float rangeDegree, engine::RandomEngine& rng = engine::Random::Engine());
  static glm::vec2 RandomRotate_In(const glm::vec2& v, float rangeDegree,
                                   engine::RandomEngine& rng = engine::Random::Engine());
  static void RandomRotate_Ref(glm::vec2& v, float rangeDegree, engine::RandomEngine& rng = engine::Random::Engine());

  // The local vector rotatee (right, up, forward) expressed in the frame whose forward axis
  // is front; zero for a zero front.
  static glm::vec3 RotateTo(const glm::vec3& rotatee, const glm::vec3& front);
  static glm::vec3 RotateTo(const glm::vec3& rotatee, const glm::vec3& from, const glm::vec3& to) {
    return RotateTo(rotatee, to - from);
  }

  // The engine's vector equality: squared distance below 1e-10.
  static bool NearlyEqual(const glm::vec2& a, const glm::vec2& b);
  static bool NearlyEqual(const glm::vec3& a, const glm::vec3& b);

 private:
  static void Rotate_Ref(glm::vec2& v, float degree);
};

}  // namespace ZEB
