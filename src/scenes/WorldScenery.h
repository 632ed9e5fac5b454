#pragma once
// The five worlds of twelve levels each (the meadow, the beach, the snow, the town, the
// night), in turn after the sixtieth level: each world's sky, its backdrop behind the course and
// the look of its floors.
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"

namespace ZEB {

inline constexpr int LEVELS_PER_WORLD = 12;
inline constexpr int WORLD_COUNT = 5;

// The world of a level id from 1 (0 to 4); level 0 (a test scene) is in the first world.
int WorldOfLevel(int levelId);
// "meadow", "beach", "snow", "town", "night".
const char* WorldKey(int world);
// The sprite of the world's floors.
std::string WorldFloorSprite(int world);
// The sprite of the world's walls (engine/render/art/SceneryArt.cpp).
std::string WorldWallSprite(int world);

// The colour of the world's band in the stage select (its sky's lower colour).
engine::Color WorldBandColor(int world);
// Its sky's colours, top and bottom.
engine::Color WorldSkyTop(int world);
engine::Color WorldSkyBottom(int world);
// Its floors' colours, for the stage pictures: the rim on top and the body.
engine::Color WorldFloorRim(int world);
engine::Color WorldFloorBody(int world);

// Whether the world's sky is dark, so that labels over it are drawn light.
bool WorldSkyIsDark(int world);

// Sets the scene's sky to the world's and puts the world's backdrop behind the course, centred
// under `camera` (call from a scene builder).
void BuildWorldScenery(int world, glm::vec2 camera);

}  // namespace ZEB
