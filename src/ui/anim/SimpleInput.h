#pragma once
// The primary pointer in a few words: went down, went up, is held, where on screen, and a
// point along the main camera's ray through it.
#include <glm/vec3.hpp>

namespace KW {

class SimpleInput {
 public:
  static bool GetDown();
  static bool GetUp();
  static bool GetActive();
  static glm::vec3 GetScreenPoint();  // pixels, z = 0
  // The point on the main camera's ray through the pointer at a distance equal to the ray
  // origin's height (the origin itself without a main camera).
  static glm::vec3 GetPlanePoint();
};

}  // namespace KW
