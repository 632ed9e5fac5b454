/*
 * Builds the palette's list on first use and looks entries up by label. Each entry has a function
 * that appends its object around the origin or, for a setting, writes it there; entries of one
 * kind differ in the fields that function sets. The list is static and const, so the pointers to
 * entries held by the palette's buttons and by EditorPointer stay good while the program runs.
 */
#include "src/editor/EditorPalette.h"

namespace ZEB::editor {

const std::vector<PaletteEntry>& Palette() {
  // Sizes a maker starts from: a floor and a ramp two units long, a wall two units high.
  static const std::vector<PaletteEntry> entries = {
      {"Floor", "floor",
       [](LevelFile& l) {
         l.floors.push_back({-1, 1, 0});
       }},
      {"Ramp", "ramp",
       [](LevelFile& l) {
         l.ramps.push_back({-1, -0.5f, 1, 0.5f});
       }},
      {"Wall", "wall",
       [](LevelFile& l) {
         l.walls.push_back({0, -1, 1});
       }},
      {"Cat", "cat", [](LevelFile& l) { l.cats.push_back({}); }},
      {"Enemy cat", "cat", [](LevelFile& l) { l.cats.push_back({.enemy = true}); }},
      {"Kitten (slow)", "kitty", [](LevelFile& l) { l.kitties.push_back({.speed = 0}); }},
      {"Kitten", "kitty", [](LevelFile& l) { l.kitties.push_back({.speed = 1}); }},
      {"Kitten (fast)", "kitty", [](LevelFile& l) { l.kitties.push_back({.speed = 2}); }},
      {"Enemy kitten", "kitty", [](LevelFile& l) { l.kitties.push_back({.enemy = true}); }},
      {"Goal box", "goalBox", [](LevelFile& l) { l.goalBoxes.push_back({}); }},
      {"Flip box", "flipBox", [](LevelFile& l) { l.flipBoxes.push_back({}); }},
      {"Flip box (no hop)", "flipBox", [](LevelFile& l) { l.flipBoxes.push_back({.noJump = true}); }},
      {"Explode box", "explodeBox", [](LevelFile& l) { l.explodeBoxes.push_back({}); }},
      {"Star", "star", [](LevelFile& l) { l.stars.push_back({}); }},
      {"Kill zone", "killZone", [](LevelFile& l) { l.killZoneTop = 0; }},
      {"Tutorial hand", "tutorialHand",
       [](LevelFile& l) {
         l.showTutorialHand = true;
         l.tutorialHand = LevelPoint{0, 0};
       }},
  };
  return entries;
}

// Looks up by label because kinds repeat: "cat" has two entries. The match is exact, and an
// unknown label gives null.
const PaletteEntry* FindEntry(const std::string& label) {
  for (const PaletteEntry& e : Palette())
    if (e.label == label) return &e;
  return nullptr;
}

}  // namespace ZEB::editor
