#pragma once
// The game's transform setters: one component of a position, scale or Euler angle at a time,
// layers of a whole subtree, and interpolation between two transforms.
#include <glm/vec3.hpp>

#include "engine/core/Transform.h"

namespace ZEB {

struct EX_Transform {
  static void SetLocalX(engine::Transform& t, float v);
  static void SetLocalY(engine::Transform& t, float v);
  static void SetLocalZ(engine::Transform& t, float v);
  static void SetGlobalX(engine::Transform& t, float v);
  static void SetGlobalY(engine::Transform& t, float v);
  static void SetGlobalZ(engine::Transform& t, float v);
  static void SetLocalScaleX(engine::Transform& t, float v);
  static void SetLocalScaleY(engine::Transform& t, float v);
  static void SetLocalScaleZ(engine::Transform& t, float v);
  static void SetEulerX(engine::Transform& t, float degrees);
  static void SetEulerY(engine::Transform& t, float degrees);
  static void SetEulerZ(engine::Transform& t, float degrees);
  static void AddX(engine::Transform& t, float v);
  static void AddY(engine::Transform& t, float v);
  static void AddZ(engine::Transform& t, float v);
  static void AddDegX(engine::Transform& t, float degrees);
  static void AddDegY(engine::Transform& t, float degrees);
  static void AddDegZ(engine::Transform& t, float degrees);

  // The drawing layer of the object and all its descendants, depth first; a missing
  // transform does nothing.
  static void SetLayerRecursively(engine::Transform* t, int layer);
  // For each flag: position, Euler angles (component-wise, no wrapping) or scale of `target`
  // becomes the interpolation between a's and b's at ratio clamped to [0, 1].
  static void LocalLerp(engine::Transform& target, const engine::Transform& a, const engine::Transform& b, float ratio,
                        bool position, bool rotation, bool scale);
  static void WorldLerp(engine::Transform& target, const engine::Transform& a, const engine::Transform& b, float ratio,
                        bool position, bool rotation, bool scale);
  // Sets the local scale so that the world scale becomes worldScale (component-wise).
  static void SetWorldScale(engine::Transform& t, const glm::vec3& worldScale);
};

}  // namespace ZEB
