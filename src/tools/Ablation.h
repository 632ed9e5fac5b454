#pragma once
// Whether each kind of prop of a level plays a part: a copy of the level without it (explode
// boxes, flip boxes, enemy cats, enemy kittens; slow or fast kittens made normal, flip boxes
// made to hop) is solved apart and compared with the level itself. A kind whose copy
// clears as often, with the same best drag, changes nothing. Stars are not taken out (they hold
// nothing back): the question for them is whether the plain clear already takes them all.
#include <functional>
#include <string>
#include <vector>

#include "src/play/props/StarCount.h"
#include "src/tools/Gesture.h"

namespace ZEB::tools {

struct AblatedCopy {
  std::string what;     // "the explode boxes", "the Low kittens", ...
  std::string changed;  // what the copy did to them: "without them", "at Normal speed", ...
  std::string text;     // the copy's level file
};

// The copies of a level file, one a kind of prop it holds. False with `error` set when the text
// is not a JSON object with a list of objects.
bool AblatedCopies(const std::string& levelText, std::vector<AblatedCopy>& out, std::string& error);

// What `pawbridge solve` finds for a level file, solved in a process of its own.
struct SolveFigures {
  bool found = false;
  double share = 0;  // percent of the searched gestures that clear
  std::vector<Drag> drags;
  StarCount stars;     // taken by the best clear
  std::string replay;  // the best clear's replay file
  std::string error;   // the solve did not run or its answer could not be read
};

struct SolveSettings {
  double seconds = 20;
  int jobs = 1;
  float gridStep = 16;
};

SolveFigures SolveApart(const std::string& levelFile, const std::string& replayOut, const SolveSettings& settings);

// Whether `replay` clears level 1 of the folder, played apart as `pawbridge --replay` plays it
// (its records kept in `dataDir`).
bool ClearsApart(const std::string& levelsDir, const std::string& replay, const std::string& dataDir);

// A copy changes nothing when both it and the level were solved, its share is this close (percentage points) and its
// best drag is the level's: as near as a grid step, or (a prop anywhere moves the physics' rounding a little, and among
// drags that clear alike the best can flip to another) each best drag clears the other level too, which
// `bestDragsClearBoth` plays when asked.
inline constexpr double kSameShare = 1.0;
bool ChangesNothing(const SolveFigures& level, const SolveFigures& copy, float gridStep,
                    const std::function<bool()>& bestDragsClearBoth = {});

}  // namespace ZEB::tools
