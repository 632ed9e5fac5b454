#pragma once
// The editor's view of the kinds table (src/play/level/LevelKinds.h): which object is meant, its
// fields with their ranges (what the properties panel shows), and the edits made through them.
// Every kind is reached by walking the table, so a new kind is editable without a change here.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "src/play/level/LevelFile.h"

namespace ZEB::editor {

// One object of a level: a kind's name and its place in that kind's list (0 for the kinds that
// are the level's settings: kill zone, tutorial hand, camera).
struct ObjectRef {
  std::string kind;
  int index = 0;
  bool operator==(const ObjectRef&) const = default;
};

enum class FieldType { Position, Number, Integer, Bool, Choice };

struct FieldInfo {
  std::string key;
  FieldType type = FieldType::Number;
  double min = 0, max = 0;         // Position, Number, Integer
  std::vector<std::string> names;  // Choice: the value is the index of one of these
  double value = 0;                // Bool: 0 or 1
};

// Whether `kind` names a list kind of the table (many objects) rather than a setting.
bool IsListKind(const std::string& kind);
// How many objects of `kind` the level holds (a setting: 1 when the level writes one).
int CountOf(const LevelFile& level, const std::string& kind);
// Whether `ref` names an object the level holds.
bool Exists(const LevelFile& level, const ObjectRef& ref);

// The fields of the object in the kind's order; empty when it does not exist.
std::vector<FieldInfo> Fields(const LevelFile& level, const ObjectRef& ref);
// Sets one field (a Bool from value != 0, a Choice from its index). False when the object or the
// field does not exist; the range is the reader's to judge.
bool SetField(LevelFile& level, const ObjectRef& ref, const std::string& key, double value);
// Moves every position field of the object by `delta` (x-like keys by delta.x, the rest by delta.y).
bool MoveBy(LevelFile& level, const ObjectRef& ref, glm::vec2 delta);
// Rounds every position field of the object to a multiple of `step`.
bool SnapTo(LevelFile& level, const ObjectRef& ref, float step);
// The point the object is held by: its first x-like and y-like fields.
glm::vec2 Anchor(const LevelFile& level, const ObjectRef& ref);

// Removes a list object / appends a copy of one; false for settings or objects that do not exist.
bool Remove(LevelFile& level, const ObjectRef& ref);
bool AppendCopy(LevelFile& level, const ObjectRef& ref);

}  // namespace ZEB::editor
