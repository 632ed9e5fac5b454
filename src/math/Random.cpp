/*
 * Folds random unit vectors into the upper half by mirroring y, which keeps their length at 1.
 */
#include "src/math/Random.h"

#include <cmath>

namespace ZEB {

glm::vec3 Random::onUnitHalfSphere() {
  glm::vec3 p = engine::Random::onUnitSphere();
  p.y = std::fabs(p.y);
  return p;
}

}  // namespace ZEB
