#pragma once
// What a level needs before it can be cleared, each check by name, shown beside the level as
// it is edited: the reader already refuses what no file may hold; these are the levels a file
// may hold that no one can clear, and the proof that sharing asks for.
#include <string>
#include <vector>

#include "src/editor/EditorLevel.h"

namespace ZEB::editor {

struct Check {
  std::string name;  // "A cat to stretch"
  bool met = false;
};

std::vector<Check> Checks(const EditorLevel& level);

}  // namespace ZEB::editor
