#pragma once
// The pictures of the stage select: each stage's level drawn small (sky, floors, boxes, the
// cats and kittens where the level puts them), added to the shared sprite atlas under the
// stage's picture name (src/menus/StageList: "Stage/Level0001" for a shipped level).
#include <string>

#include "engine/render/Image.h"

namespace ZEB {

inline constexpr int STAGE_PICTURE_SIZE = 256;

struct LevelFile;

// The picture of a level in `world`'s sky and ground; no level draws the sky alone.
void DrawStagePicture(const LevelFile* level, int world, engine::Image& out);
// Adds the picture of every stage the stage select shows that the atlas lacks.
void EnsureStagePictures();

}  // namespace ZEB
