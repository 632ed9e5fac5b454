/*
 * Holds the edited level as a list of whole-level states with an index to the current one. A
 * change copies the current level, edits the copy and hands it to Commit(), which writes it out,
 * parses it back and adds a state only when the reader takes it, so a refused change leaves the
 * history alone. Undo() and Redo() just move the index. Steps that alter the current level end in
 * KeepDraft(), which must run after the index is set because it stores level().
 */
#include "src/editor/EditorLevel.h"

#include <cmath>
#include <limits>
#include <utility>

#include <glm/common.hpp>
#include "src/editor/EditorDraft.h"

#include "src/editor/EditorView.h"
#include "src/play/level/LevelKinds.h"
#include "src/play/replay/ShareCode.h"

namespace ZEB::editor {
namespace {

// How far past an object's own points a tap still picks it.
constexpr float kPickReach = 0.35f;

std::string Label(const std::string& file) { return file.empty() ? "the new level" : file; }

// As the reader says it.
std::string OutOfRange(const FieldInfo& f) {
  if (f.type == FieldType::Integer)
    return "expected a whole number from " + std::to_string(static_cast<int>(f.min)) + " to " +
           std::to_string(static_cast<int>(f.max));
  // Callers bring only Integer and Choice fields here, so the rest of the function lists names: a
  // and b give: expected one of "a", "b".
  std::string names;
  for (const std::string& n : f.names) names += (names.empty() ? "\"" : ", \"") + n + "\"";
  return "expected one of " + names;
}

}  // namespace

// The constructor stores a level without parsing it, so this one must already be a level the
// reader takes.
LevelFile EditorLevel::NewLevel() {
  LevelFile level;
  level.name = "New level";
  level.floors.push_back({-4, 4, -1});
  level.cats.push_back({.x = -3, .y = -1});
  level.kitties.push_back({.x = -1.5f, .y = -1});
  level.goalBoxes.push_back({.x = 3, .y = -1});
  return level;
}

EditorLevel::EditorLevel(LevelFile level, std::string file, bool autosave)
    : file_(std::move(file)), autosave_(autosave) {
  // The copy is made before the level is moved into the history. Without a file there is no saved
  // level, so saved() is false from the start.
  if (!file_.empty()) savedLevel_ = level;
  // The history has a state from here on; level() and selection() index it without a check.
  history_.push_back({std::move(level), std::nullopt});
}

// Writes into the current state instead of adding one, so the states ahead can still be redone. A
// ref to no object is false and keeps the old selection.
bool EditorLevel::Select(std::optional<ObjectRef> ref) {
  if (ref && !Exists(level(), *ref)) return false;
  history_[at_].selection = std::move(ref);
  return true;
}

// Tests the point against each list object's box, grown by kPickReach on every side. Settings are
// passed over, so a tap never picks one.
std::optional<ObjectRef> EditorLevel::ObjectAt(glm::vec2 point) const {
  std::optional<ObjectRef> hit;
  float best = std::numeric_limits<float>::max();
  level_kinds::ForEach([&](auto kindOf) {
    using K = decltype(kindOf);
    if constexpr (level_kinds::IsList<K>) {
      const int count = static_cast<int>(K::List(level()).size());
      for (int i = 0; i < count; ++i) {
        const ObjectRef ref{std::string(K::kName), i};
        // The box starts inside out, so the first value on an axis sets both of its ends.
        glm::vec2 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
        for (const FieldInfo& f : Fields(level(), ref)) {
          if (f.type != FieldType::Position) continue;
          const bool x = f.key[0] == 'x';
          (x ? lo.x : lo.y) = std::min(x ? lo.x : lo.y, static_cast<float>(f.value));
          (x ? hi.x : hi.y) = std::max(x ? hi.x : hi.y, static_cast<float>(f.value));
        }
        // And wherever the object is drawn (a box stands above the point it is placed by).
        if (const engine::RectF drawn = ObjectBounds(level(), ref); drawn.w > 0 || drawn.h > 0) {
          lo = glm::min(lo, glm::vec2{drawn.x, drawn.y});
          hi = glm::max(hi, glm::vec2{drawn.xMax(), drawn.yMax()});
        }
        if (point.x < lo.x - kPickReach || point.x > hi.x + kPickReach || point.y < lo.y - kPickReach ||
            point.y > hi.y + kPickReach)
          continue;
        // The smallest object around the point wins: a kitten on a floor is the kitten.
        const float size = (hi.x - lo.x) * (hi.y - lo.y) + (hi.x - lo.x) + (hi.y - lo.y);
        // Width and height are added to the area so that flat objects still compare: 8 by 0 scores
        // 8, a single point 0. On a tie the later object in the walk wins.
        if (size <= best) {
          best = size;
          hit = ref;
        }
      }
    }
  });
  return hit;
}

float EditorLevel::Snapped(float v) const {
  // 0.34 is 3.4 grid steps, rounds to 3 and gives 0.3.
  return snapping_ ? static_cast<float>(std::round(static_cast<double>(v) / kGrid) * kGrid) : v;
}

// Always false, so a change can refuse and return in one statement.
bool EditorLevel::Refuse(std::string message) {
  refusal_ = std::move(message);
  return false;
}

// What enters the history is the level as read back, not `next`. A result equal to the current
// level takes the new selection but adds no undo step, and still counts as made.
bool EditorLevel::Commit(const LevelFile& next, std::optional<ObjectRef> selection) {
  // The reader judges the level as it would be written: what it refuses is never made.
  LevelFile read;
  std::string error;
  if (!LevelFile::Parse(next.ToJson(), Label(file_), read, error)) return Refuse(error);
  refusal_.clear();
  if (selection && !Exists(read, *selection)) selection.reset();
  if (read == level()) {
    history_[at_].selection = std::move(selection);
    return true;
  }
  // A change made after an undo drops the states ahead: at index 2 of 5 states, three are kept and
  // the new one becomes index 3.
  history_.resize(at_ + 1);
  history_.push_back({std::move(read), std::move(selection)});
  // 500 steps back need 501 states, so one more drops the oldest. The index is set afterwards,
  // since the erase shifts every state down by one.
  if (history_.size() > kUndoSteps + 1) history_.erase(history_.begin());
  at_ = history_.size() - 1;
  KeepDraft();
  return true;
}

bool EditorLevel::Add(const PaletteEntry& entry, glm::vec2 at) {
  LevelFile next = level();
  // Counted before place() appends, this is the index the new object of a list kind gets.
  const int before = CountOf(next, entry.kind);
  entry.place(next);  // one past the kind's cap: the reader refuses it below
  const ObjectRef ref{entry.kind, IsListKind(entry.kind) ? before : 0};
  const glm::vec2 to{Snapped(at.x), Snapped(at.y)};
  MoveBy(next, ref, to);
  if (snapping_) SnapTo(next, ref, kGrid);
  return Commit(next, ref);
}

// The position is rounded after the move, not the delta: 0.53 moved by 0.1 is 0.63 and lands on
// 0.6.
bool EditorLevel::MoveSelection(glm::vec2 delta) {
  if (!selection()) return false;
  LevelFile next = level();
  MoveBy(next, *selection(), delta);
  if (snapping_) SnapTo(next, *selection(), kGrid);
  return Commit(next, selection());
}

bool EditorLevel::SetSelectionField(const std::string& key, double value) { return SetSelectionFields({{key, value}}); }

// The values all go into one copy, so a single bad one leaves the level untouched, and together
// they make one undo step.
bool EditorLevel::SetSelectionFields(const std::vector<std::pair<std::string, double>>& values) {
  if (!selection()) return false;
  LevelFile next = level();
  const std::vector<FieldInfo> fields = Fields(next, *selection());
  for (auto [key, value] : values) {
    // Tested before the ranges, because NaN compares false with both ends and would pass them.
    if (!std::isfinite(value)) return Refuse(Label(file_) + ": field '" + key + "': expected a number");
    for (const FieldInfo& f : fields) {
      if (f.key != key) continue;
      if (f.type == FieldType::Position || f.type == FieldType::Number) value = Snapped(static_cast<float>(value));
      // The writer names a choice by its index: one past the names would be no name at all.
      if ((f.type == FieldType::Choice || f.type == FieldType::Integer) && (value < f.min || value > f.max))
        return Refuse(Label(file_) + ": " + selection()->kind + ": field '" + key + "': " + OutOfRange(f));
    }
    if (!SetField(next, *selection(), key, value))
      return Refuse(Label(file_) + ": " + selection()->kind + " has no field '" + key + "'");
  }
  return Commit(next, selection());
}

bool EditorLevel::SetName(const std::string& name) {
  LevelFile next = level();
  next.name = name;
  return Commit(next, selection());
}

bool EditorLevel::SetWorld(int world) {
  if (world < -1 || world > LevelFile::kMaxWorld)
    return Refuse(Label(file_) + ": field 'world': expected a whole number from -1 to " +
                  std::to_string(LevelFile::kMaxWorld));
  LevelFile next = level();
  next.world = world;
  return Commit(next, selection());
}

// Remove() fails for a setting. A list object the level cannot do without, such as the last
// kitten, gets past it and is refused by the reader in Commit().
bool EditorLevel::DeleteSelection() {
  if (!selection()) return false;
  LevelFile next = level();
  if (!Remove(next, *selection()))
    return Refuse(Label(file_) + ": a level has one " + selection()->kind + "; it cannot be deleted");
  return Commit(next, std::nullopt);
}

bool EditorLevel::DuplicateSelection() {
  if (!selection()) return false;
  LevelFile next = level();
  const std::string kind = selection()->kind;
  // Taken before the copy is appended, so it is the copy's index: with walls 0 to 2 the copy is 3.
  const int count = CountOf(next, kind);
  if (!IsListKind(kind)) return Refuse(Label(file_) + ": a level has one " + kind + "; it cannot be duplicated");
  AppendCopy(next, *selection());
  const ObjectRef copy{kind, count};
  MoveBy(next, copy, kDuplicateOffset);
  return Commit(next, copy);
}

bool EditorLevel::Undo() {
  if (!CanUndo()) return false;
  --at_;
  KeepDraft();
  return true;
}

bool EditorLevel::Redo() {
  if (!CanRedo()) return false;
  ++at_;
  KeepDraft();
  return true;
}

// The opened level has no file, so it counts as unsaved. Its draft is kept at once, as no change
// has stored it yet.
std::optional<EditorLevel> EditorLevel::FromCode(const std::string& code, std::string& error, bool autosave) {
  LevelFile level;
  if (!ShareCode::Read(code, level, error)) return std::nullopt;
  EditorLevel opened(std::move(level), "", autosave);
  opened.KeepDraft();
  return opened;
}

// The proof pairs the replay with a copy of the level as it is now, not with a place in the
// history.
void EditorLevel::MarkClearedByAuthor(Replay replay) { proof_ = Proof{level(), std::move(replay)}; }

bool EditorLevel::Share(std::string& code) {
  if (!clearedByAuthor())
    return Refuse(Label(file_) + ": only a level cleared by its author is shared: test-play it and clear it first");
  refusal_.clear();
  code = ShareCode::Make(level(), authorReplay());
  return true;
}

// The file name, the saved copy and the draft are touched only after the write succeeds, so a
// failed save still has its draft. Failures go to `error`, not to refusal().
bool EditorLevel::Save(const std::string& path, std::string& error) {
  const std::string to = path.empty() ? file_ : path;
  if (to.empty()) {
    error = "the level has no file yet: name one to save it to";
    return false;
  }
  if (!level().Save(to, error)) return false;
  file_ = to;
  savedLevel_ = level();
  if (autosave_) EditorDraft::Discard();
  return true;
}

void EditorLevel::KeepDraft() const {
  if (autosave_) EditorDraft::Keep({file_, level()});
}

}  // namespace ZEB::editor
