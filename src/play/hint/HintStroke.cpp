/*
 * Cuts a replay's event list into separate drags and converts their pixel positions to world
 * points, keeping points and frames equal in length.
 */
#include "src/play/hint/HintStroke.h"

namespace ZEB {

glm::vec2 ScreenView::ToWorld(glm::vec2 pixels) const {
  // The height alone sets the scale: a half height of 5 on 1000 pixels gives 0.01 units per pixel.
  const float unitsPerPixel = screen.y > 0 ? 2 * halfHeight / static_cast<float>(screen.y) : 0.f;
  return centre + (pixels - glm::vec2(screen) * 0.5f) * unitsPerPixel;
}

std::vector<HintStroke> HintStrokes(const Replay& replay, const ScreenView& recorded) {
  using engine::InputEventType;
  std::vector<HintStroke> strokes;
  HintStroke* open = nullptr;
  for (const ReplayEvent& e : replay.events) {
    const InputEventType type = e.event.type;
    if (type == InputEventType::PointerDown) {
      strokes.emplace_back();
      // A later emplace_back may move the strokes, so the pointer is taken afresh after each one.
      open = &strokes.back();
    } else if (!open || (type != InputEventType::PointerMove && type != InputEventType::PointerUp)) {
      continue;
    }
    open->points.push_back(recorded.ToWorld(e.event.position));
    open->frames.push_back(e.frame);
    if (type == InputEventType::PointerUp) open = nullptr;
  }
  return strokes;
}

}  // namespace ZEB
