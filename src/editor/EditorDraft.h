#pragma once
// The level being edited, kept in the store after every change, so that a crash or a kill loses
// nothing: reopening the editor offers it back until it is saved to its file or thrown away.
// One draft at a time, in the store's table "editor_drafts" (each write committed on return).
#include <optional>
#include <string>

#include "src/play/level/LevelFile.h"

namespace ZEB::editor {

struct Draft {
  std::string file;  // the level file it was opened from or last saved to; empty for a new level
  LevelFile level;
};

class EditorDraft {
 public:
  static constexpr const char* kTable = "editor_drafts";
  // False (and an error logged) when the write did not reach the store.
  static bool Keep(const Draft& draft);
  // The unsaved draft, if any. One that no longer reads is kept aside in the store's
  // "damaged_values" (never lost), logged with the reader's message, and not offered.
  static std::optional<Draft> Pending();
  // The draft is saved or thrown away: nothing is offered any more.
  static void Discard();
};

}  // namespace ZEB::editor
