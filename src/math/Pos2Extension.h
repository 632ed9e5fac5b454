#pragma once
// Conversions from the engine's vectors and from `Direction` to the library's vector types.
// A 3D vector maps to the ground plane (x, z) unless the name says xy.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "src/math/Direction.h"
#include "src/math/Vectors.h"

namespace KW {

struct Pos2Extension {
  static V2 AsV2(const glm::vec3& v) { return {v.x, v.z}; }
  static V2 ToV2(const glm::vec3& v) { return {v.x, v.z}; }
  static V2 AsV2xy(const glm::vec3& v) { return {v.x, v.y}; }
  static V2 AsV2(const glm::vec2& v) { return {v.x, v.y}; }
  static V2 ToV2(const glm::vec2& v) { return {v.x, v.y}; }
  static SoftNormV2 AsSoftNormV2(const glm::vec2& v) { return SoftNormV2(v.x, v.y); }
  // The constant of the same name; (0, 0) for DEFAULT and for values outside 1 to 9.
  static SoftNormV2 AsNormV2(Direction direction);
};

}  // namespace KW
