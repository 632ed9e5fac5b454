#pragma once
// The pictures of the stage select: each stage's level drawn small (sky, floors, boxes, the
// cats and kittens where the level puts them), added to the shared sprite atlas under the
// stage's image name ("Stage/Level0001" shows "levels/Level0001").
#include <string>

#include "engine/render/Image.h"

namespace ZEB {

inline constexpr int STAGE_PICTURE_SIZE = 256;

// The picture of one level file; a level that does not load draws as an empty sky with a "?"
// left to the caller (false).
bool DrawStagePicture(const std::string& levelAsset, engine::Image& out);
// Adds the picture of every stage of Data.stageParamsList that the atlas lacks.
void EnsureStagePictures();

}  // namespace ZEB
