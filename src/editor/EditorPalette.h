#pragma once
// What the editor can place: one entry for each kind of the kinds table and for the variants a
// maker reaches for (each speed of kitten, the enemies, a flip box with and without its hop).
// An entry is the object as it is placed at the origin; the editor moves it to where it goes.
#include <string>
#include <vector>

#include "src/play/level/LevelFile.h"

namespace ZEB::editor {

struct PaletteEntry {
  std::string label;  // the palette's own text ("Kitten (fast)")
  std::string kind;   // the kind in the level file
  // Adds the object to `level` around the origin (a setting: sets it there).
  void (*place)(LevelFile& level);
};

// Every entry, in the kinds table's order; every kind but the camera has at least one.
const std::vector<PaletteEntry>& Palette();
const PaletteEntry* FindEntry(const std::string& label);

}  // namespace ZEB::editor
