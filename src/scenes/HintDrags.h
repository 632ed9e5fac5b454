#pragma once
// Where the hint's drags come from: the level's solution replay (a file, or the one a shared
// level's code carries), or, for a level without one (a folder's, an old code's), the solver run in the background from
// the level's start (a headless run starts it when the hint is first wanted, and waits for it). Its search is kept
// across the level's retries and given up when another level starts.
#include <string>

namespace ZEB {

struct LevelFile;
struct LevelFrame;

void GiveHintItsDrags(const LevelFrame& frame, const LevelFile& level, const std::string& levelName);

}  // namespace ZEB
