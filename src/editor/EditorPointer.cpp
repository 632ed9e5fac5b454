/*
 * Turns a press, its moves and its release into at most one change. Down() settles what the press
 * holds, Move() only records where it has got to, and Up() asks the level for the change.
 * Preview() applies the same drag to a copy.
 */
#include "src/editor/EditorPointer.h"

#include <glm/geometric.hpp>

#include "src/editor/EditorHandles.h"

namespace ZEB::editor {

void EditorPointer::Down(glm::vec2 at) {
  pressed_ = true;
  from_ = to_ = at;
  handle_ = -1;
  moving_ = false;
  if (chosen_) return;
  // Handles come before objects, so an end lying over another object can still be dragged. The
  // first one within reach is taken, not the nearest.
  if (const auto& selected = level_.selection()) {
    const std::vector<Handle> handles = Handles(level_.level(), *selected);
    for (int i = 0; i < static_cast<int>(handles.size()); ++i)
      if (glm::distance(handles[static_cast<std::size_t>(i)].at, at) <= kHandleReach) {
        handle_ = i;
        return;
      }
  }
  const std::optional<ObjectRef> hit = level_.ObjectAt(at);
  level_.Select(hit);
  moving_ = hit.has_value();
}

void EditorPointer::Move(glm::vec2 at) {
  if (pressed_) to_ = at;
}

bool EditorPointer::Dragged() const { return glm::distance(from_, to_) >= kDragStart; }

bool EditorPointer::Up(glm::vec2 at) {
  if (!pressed_) return true;
  to_ = at;
  pressed_ = false;
  if (chosen_) {
    const PaletteEntry* entry = chosen_;
    // Cleared before Add(), so the choice is spent even when the level refuses the piece.
    chosen_ = nullptr;
    return level_.Add(*entry, at);
  }
  // A shorter press was a tap: what Down() selected stands and the level is unchanged.
  if (!Dragged()) return true;
  if (handle_ >= 0 && level_.selection())
    return level_.SetSelectionFields(DragHandle(level_.level(), *level_.selection(), handle_, to_));
  if (moving_) return level_.MoveSelection(to_ - from_);
  return true;
}

std::optional<LevelFile> EditorPointer::Preview() const {
  if (!pressed_ || !Dragged() || !level_.selection()) return std::nullopt;
  LevelFile preview = level_.level();
  const ObjectRef& ref = *level_.selection();
  if (handle_ >= 0) {
    for (const auto& [key, value] : DragHandle(preview, ref, handle_, to_)) SetField(preview, ref, key, value);
  } else if (moving_) {
    MoveBy(preview, ref, to_ - from_);
  } else {
    return std::nullopt;
  }
  return preview;
}

}  // namespace ZEB::editor
