/*
 * Turns raw mouse state into a click on a UI rectangle. Update remembers whether the press began
 * on the control and runs onClick only if the release is on it as well. Both tests go through
 * Covers, which carries the pointer back into the rectangle's own space.
 */
#include "src/play/hud/TapControl.h"

#include <glm/mat3x3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace ZEB {

bool TapControl::Covers(glm::vec2 pointer) const {
  const engine::ui::Canvas* canvas = GetComponentInParent<engine::ui::Canvas>();
  auto* rect = GetComponent<engine::ui::RectTransform>();
  if (!canvas || !rect) return false;
  const glm::ivec2 screen{engine::Screen::width(), engine::Screen::height()};
  rect->SyncPosition();
  const auto toPixels = canvas->ElementToPixels(transform(), screen);
  if (!toPixels) return false;
  // Canvas pixels count y from the top, so the pointer is flipped first: on a screen 1000 high, y
  // 100 becomes 900. The inverse matrix then allows for the element's scale and rotation.
  const glm::vec3 local = glm::inverse(*toPixels) * glm::vec3(pointer.x, static_cast<float>(screen.y) - pointer.y, 1);
  return rect->rect().Contains({local.x, local.y});
}

void TapControl::Update() {
  using engine::Input;
  if (Input::GetMouseButtonDown(0)) pressed_ = Covers(Input::mousePosition());
  if (Input::GetMouseButtonUp(0)) {
    const bool hit = pressed_ && Covers(Input::mousePosition());
    pressed_ = false;
    if (hit && onClick) onClick();
  }
}

}  // namespace ZEB
