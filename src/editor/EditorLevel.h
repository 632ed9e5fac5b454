#pragma once
// The level being edited: every change (add, move, resize or re-angle through a field, a property,
// delete, duplicate) goes through here, is judged by the level reader and kept in the undo history.
// A change the reader would refuse (a range, a cap, the last kitten) is not made: refusal() gives
// the reader's message. With autosave on, every change made, undone or redone is kept in the
// store before the call returns (EditorDraft).
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "src/editor/EditorFields.h"
#include "src/editor/EditorPalette.h"
#include "src/play/level/LevelFile.h"

namespace ZEB::editor {

class EditorLevel {
 public:
  // The snapping grid, in world units.
  static constexpr float kGrid = 0.1f;
  // How many changes can be undone; the oldest are forgotten beyond it.
  static constexpr std::size_t kUndoSteps = 500;
  // Where a duplicate lands from its original.
  static constexpr glm::vec2 kDuplicateOffset{0.5f, 0.f};

  // A new level to start from: a floor, a cat on it, a kitten and a goal box.
  static LevelFile NewLevel();

  // `file`: where Save() writes (empty: nowhere yet). The level must be one the reader takes.
  EditorLevel(LevelFile level, std::string file, bool autosave = true);

  const LevelFile& level() const { return history_[at_].level; }
  const std::string& file() const { return file_; }
  const std::optional<ObjectRef>& selection() const { return history_[at_].selection; }
  // Selecting is not a change: it is not undone, but undo and redo bring back the selection
  // each change was made with.
  bool Select(std::optional<ObjectRef> ref);
  // The object under `point` (world units), the one drawn on top first; none when empty space.
  std::optional<ObjectRef> ObjectAt(glm::vec2 point) const;

  // The changes; each is false and changes nothing when the reader refuses the result.
  bool Add(const PaletteEntry& entry, glm::vec2 at);  // selects the new object
  bool MoveSelection(glm::vec2 delta);
  bool SetSelectionField(const std::string& key, double value);
  // Several fields in one change (a handle moves both coordinates of a ramp's end).
  bool SetSelectionFields(const std::vector<std::pair<std::string, double>>& values);
  bool SetName(const std::string& name);
  bool SetWorld(int world);
  bool DeleteSelection();
  bool DuplicateSelection();  // selects the copy

  bool Undo();
  bool Redo();
  bool CanUndo() const { return at_ > 0; }
  bool CanRedo() const { return at_ + 1 < history_.size(); }

  bool snapping() const { return snapping_; }
  void SetSnapping(bool on) { snapping_ = on; }

  // The reason the last refused change was refused.
  const std::string& refusal() const { return refusal_; }

  // Writes the level to `path` (empty: file()), which becomes file(); the draft is forgotten.
  bool Save(const std::string& path, std::string& error);
  // Whether the level is as it was last saved (or opened).
  bool saved() const { return savedLevel_ && *savedLevel_ == level(); }

 private:
  struct State {
    LevelFile level;
    std::optional<ObjectRef> selection;
  };
  bool Commit(const LevelFile& next, std::optional<ObjectRef> selection);
  bool Refuse(std::string message);
  float Snapped(float v) const;
  void KeepDraft() const;

  std::vector<State> history_;
  std::size_t at_ = 0;
  std::string file_;
  bool autosave_;
  bool snapping_ = true;
  std::string refusal_;
  std::optional<LevelFile> savedLevel_;
};

}  // namespace ZEB::editor
