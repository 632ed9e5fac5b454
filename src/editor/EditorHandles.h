#pragma once
// The handles of a selected object, which resize and re-angle it: a floor's ends, a ramp's ends,
// a wall's top and bottom, a cat's shortest and longest stretch (drawn along the way it faces).
// Dragging a handle to a point gives the fields that put it there.
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "src/editor/EditorFields.h"

namespace ZEB::editor {

struct Handle {
  std::string name;  // the field it mostly moves ("x1", "maxLength")
  glm::vec2 at;
};

std::vector<Handle> Handles(const LevelFile& level, const ObjectRef& ref);
// The fields that put handle `index` of the object at `point`; empty for no such handle.
std::vector<std::pair<std::string, double>> DragHandle(const LevelFile& level, const ObjectRef& ref, int index,
                                                       glm::vec2 point);

}  // namespace ZEB::editor
