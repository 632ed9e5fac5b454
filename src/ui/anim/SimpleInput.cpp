/*
 * Answers pointer questions straight from the engine's input state and keeps none of its own.
 */
#include "src/ui/anim/SimpleInput.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/Camera.h"

namespace KW {

bool SimpleInput::GetDown() { return engine::Input::GetMouseButtonDown(0); }
bool SimpleInput::GetUp() { return engine::Input::GetMouseButtonUp(0); }
// A touch counts as held even when mouse button 0 is not reported.
bool SimpleInput::GetActive() { return engine::Input::touchCount() > 0 || engine::Input::GetMouseButton(0); }

glm::vec3 SimpleInput::GetScreenPoint() {
  const glm::vec2 p = engine::Input::mousePosition();
  return {p.x, p.y, 0.f};
}

glm::vec3 SimpleInput::GetPlanePoint() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return GetScreenPoint();
  const glm::vec3 origin = cam->ScreenToWorldPoint(GetScreenPoint());
  const glm::vec3 dir = cam->transform().forward();
  // The step follows the camera's forward direction: from height 10, looking straight down, it
  // ends at height 0.
  return origin + dir * std::abs(origin.y);
}

}  // namespace KW
