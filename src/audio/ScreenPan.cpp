/*
 * Turns a world point's horizontal place on screen into a gentle stereo pan.
 */
#include "src/audio/ScreenPan.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"

namespace KW {

float ScreenPan(const glm::vec3& world) {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return 0.0f;
  const float x = camera->WorldToViewportPoint(world).x;
  if (!std::isfinite(x)) return 0.0f;
  // Viewport x 0.75 gives 0.5, then a pan of 0.175.
  return std::clamp((x - 0.5f) * 2.0f, -1.0f, 1.0f) * SCREEN_EDGE_PAN;
}

}  // namespace KW
