#pragma once
// A level scene: play1's level frame, the level-end parts (kitten and goal-box managers, the
// level-end observer with its kill zone, the clear timer, the clear screen, the scene-load
// handler with its blackout canvas, the HUD), and the objects of the level's file.
#include <string>

#include "engine/core/Scene.h"

namespace ZEB {

struct LevelFile;
struct LevelFrame;

// The level-end parts and the HUD, into the scene being built.
void BuildLevelEnd(LevelFrame& frame, const LevelFile& level);
// The level's objects under the frame's stage, with the scenery of its world (0 to 4).
void BuildLevelContent(LevelFrame& frame, const LevelFile& level, int world = 0);
// The whole scene of a level ("Level0001", read through LevelSource). A broken file is reported
// with one error and the game moves on to the next level (after the last, level 1) rather than stop.
void BuildLevelScene(const std::string& levelName, engine::Scene scene);
// Has the music of level `level` (1-based; past the last, level 1) made ahead on a worker,
// where sound is made ahead at all, so that the level starts it without waiting.
void PrepareLevelMusic(int level);
// Registers one scene per level of the LevelSource, in level order, into the numbered list.
// Returns how many were registered.
int RegisterLevelScenes();

}  // namespace ZEB
