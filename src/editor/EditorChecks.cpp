/*
 * Counts the level's non-enemy cats and kittens and its box places, and returns the results as
 * named checks in a fixed order.
 */
#include "src/editor/EditorChecks.h"

#include <algorithm>

namespace ZEB::editor {

std::vector<Check> Checks(const EditorLevel& editing) {
  const LevelFile& level = editing.level();
  const auto cats = std::count_if(level.cats.begin(), level.cats.end(), [](const LevelCat& c) { return !c.enemy; });
  const auto kittens =
      std::count_if(level.kitties.begin(), level.kitties.end(), [](const LevelKitty& k) { return !k.enemy; });
  int room = 0;
  // Added up over all boxes: limits of 2 and 1 make room for 3 kittens, and without kittens even 0
  // is enough.
  for (const LevelGoalBox& box : level.goalBoxes) room += box.maxKitty;
  return {
      {"A cat to stretch", cats > 0},
      {"A kitten to bring home", kittens > 0},
      {"A goal box", !level.goalBoxes.empty()},
      {"Room in the boxes for every kitten", room >= kittens},
      {"Cleared by its author", editing.clearedByAuthor()},
  };
}

}  // namespace ZEB::editor
