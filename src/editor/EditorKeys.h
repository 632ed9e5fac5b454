#pragma once
// The editor's keyboard: arrows move the selection one grid step (a hundredth of a unit with
// the grid off), Delete or Backspace deletes it, Ctrl+D duplicates, Ctrl+Z / Ctrl+Y undo and
// redo (Ctrl+Shift+Z redoes too), G turns the grid on and off, Escape lets go of the selection.
// Saving (Ctrl+S) and test-play (T) are the editor scene's; the key says which was asked.
#include "engine/core/Input.h"
#include "src/editor/EditorLevel.h"

namespace ZEB::editor {

enum class KeyResult {
  Ignored,   // not an editor key
  Done,      // the change was made (or there was nothing to do)
  Refused,   // the level refused the change: EditorLevel::refusal() says why
  Save,      // Ctrl+S: the scene saves
  TestPlay,  // T: the scene starts a test-play
};

// The step of an arrow key with the grid off.
inline constexpr float kFineStep = 0.01f;

KeyResult PressKey(EditorLevel& level, engine::Key key, bool ctrl, bool shift);

}  // namespace ZEB::editor
