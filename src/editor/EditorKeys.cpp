/*
 * Turns a key press into a call on the edited level, or into a result for the caller to act on.
 * With Ctrl held only the first switch is read, so Ctrl with an arrow is Ignored and never moves
 * anything.
 */
#include "src/editor/EditorKeys.h"

namespace ZEB::editor {
namespace {

// Refused takes both a false return and a message in refusal(); a change that goes through clears
// that message in Commit().
KeyResult Made(bool changed, const EditorLevel& level) {
  return changed || level.refusal().empty() ? KeyResult::Done : KeyResult::Refused;
}

KeyResult Move(EditorLevel& level, glm::vec2 direction) {
  if (!level.selection()) return KeyResult::Done;
  // With the grid on the step has to be a whole square: MoveSelection() snaps the result, and 0.5
  // moved by 0.01 would round back to 0.5.
  const float step = level.snapping() ? EditorLevel::kGrid : kFineStep;
  return Made(level.MoveSelection(direction * step), level);
}

}  // namespace

KeyResult PressKey(EditorLevel& level, engine::Key key, bool ctrl, bool shift) {
  using engine::Key;
  if (ctrl) {
    switch (key) {
      // Nothing to undo or redo is not a refusal: the buttons are greyed then.
      case Key::Z: shift ? level.Redo() : level.Undo(); return KeyResult::Done;
      case Key::Y: level.Redo(); return KeyResult::Done;
      case Key::D: return level.selection() ? Made(level.DuplicateSelection(), level) : KeyResult::Done;
      case Key::S: return KeyResult::Save;
      default: return KeyResult::Ignored;
    }
  }
  switch (key) {
    case Key::LeftArrow: return Move(level, {-1, 0});
    case Key::RightArrow: return Move(level, {1, 0});
    case Key::UpArrow: return Move(level, {0, 1});
    case Key::DownArrow: return Move(level, {0, -1});
    case Key::Delete:
    case Key::Backspace: return level.selection() ? Made(level.DeleteSelection(), level) : KeyResult::Done;
    case Key::G: level.SetSnapping(!level.snapping()); return KeyResult::Done;
    case Key::Escape: level.Select(std::nullopt); return KeyResult::Done;
    case Key::T: return KeyResult::TestPlay;
    default: return KeyResult::Ignored;
  }
}

}  // namespace ZEB::editor
