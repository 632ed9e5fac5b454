#pragma once
// The player's own levels: every level file of <data dir>/levels/ (in the browser, the same
// folder in the browser's store), each to edit or to play, and a new one to make.
#include <string>
#include <vector>

namespace ZEB::editor {

struct MyLevel {
  std::string path;
  std::string name;   // the level's own name; the file's when it does not read
  std::string error;  // why the file does not read (empty when it does)
};

// The levels of the folder in file-name order.
std::vector<MyLevel> MyLevels();

// The scene (call from a scene builder).
void BuildMyLevelsScene();

}  // namespace ZEB::editor
