/*
 * Holds the look of each world in one table and answers every question about a world from its row
 * there: colours, sprite names, darkness of the sky. World numbers are wrapped into the table, so
 * the lookups accept any integer. BuildWorldScenery uses the same row to set the sky and lay the
 * backdrop with its mirrored copies.
 */
#include "src/scenes/WorldScenery.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"

namespace ZEB {
namespace {

struct WorldLook {
  const char* key;
  const char* skyTop;
  const char* skyBottom;
  bool dark;
  const char* floorRim;  // as drawn in engine/render/art/SceneryArt.cpp
  const char* floorBody;
};

// The row's place is the world's number, so reordering rows changes which levels get which look.
// The keys are also parts of sprite names, as in "scenery_beach".
constexpr WorldLook kWorlds[WORLD_COUNT] = {
    {"meadow", "#9ad8f5", "#e8f7ff", false, "#7ccf6a", "#b98552"},
    {"beach", "#7fcdf2", "#fff4dc", false, "#f6e1ae", "#e0b979"},
    {"snow", "#b9d3ea", "#f4f9ff", false, "#ffffff", "#a58a74"},
    {"town", "#a9c9ec", "#fdf0e0", false, "#d9d4cc", "#a7a19a"},
    {"night", "#1f2750", "#5a669e", true, "#4e9a76", "#6f5a4a"},
};

// The backdrop's top sits this far above the camera's centre (its lower part is solid ground).
constexpr float kBackdropTop = 2.f;
// With the top 2 above the camera's centre, the backdrop's lower edge lies 7 below it, and that
// edge is where the object is placed.
constexpr float kBackdropHeight = 9.f;
// Mirrored copies of the backdrop on each side of it.
constexpr int kBackdropCopiesEachSide = 2;

engine::Color HexColor(const char* hex) { return engine::Color::FromHex(hex).value_or(engine::Color::White()); }

// The remainder of a negative number is negative in C++, hence the second step: -1 gives -1, then
// 4, the night. 7 gives 2, the snow.
const WorldLook& Look(int world) { return kWorlds[((world % WORLD_COUNT) + WORLD_COUNT) % WORLD_COUNT]; }

}  // namespace

// Level 12 gives 11 / 12 = 0, still the meadow; level 13 gives 1; level 61 gives 5, which wraps to
// the meadow again.
int WorldOfLevel(int levelId) { return levelId <= 0 ? 0 : ((levelId - 1) / LEVELS_PER_WORLD) % WORLD_COUNT; }

const char* WorldKey(int world) { return Look(world).key; }

bool WorldSkyIsDark(int world) { return Look(world).dark; }

// A light sky lends its upper colour and a dark one its lower, lighter colour: "#7fcdf2" for the
// beach, "#5a669e" for the night.
engine::Color WorldBandColor(int world) {
  return HexColor(WorldSkyIsDark(world) ? Look(world).skyBottom : Look(world).skyTop);
}
engine::Color WorldFloorRim(int world) { return HexColor(Look(world).floorRim); }
engine::Color WorldFloorBody(int world) { return HexColor(Look(world).floorBody); }
engine::Color WorldSkyTop(int world) { return HexColor(Look(world).skyTop); }
engine::Color WorldSkyBottom(int world) { return HexColor(Look(world).skyBottom); }

// The meadow's sprites have the plain names without a key; the other worlds add theirs, as in
// "floor_snow".
std::string WorldFloorSprite(int world) {
  const std::string key = WorldKey(world);
  return key == "meadow" ? "floor" : "floor_" + key;
}

std::string WorldWallSprite(int world) {
  const std::string key = WorldKey(world);
  return key == "meadow" ? "wall" : "wall_" + key;
}

void BuildWorldScenery(int world, glm::vec2 camera) {
  const WorldLook& look = Look(world);
  engine::RenderSettings::SetSkybox(
      engine::Material::Sky(std::string("Sky_") + look.key, HexColor(look.skyTop), HexColor(look.skyBottom)));
  engine::GameObject* go = engine::CreateGameObject("Scenery");
  go->transform().SetPosition({camera.x, camera.y + kBackdropTop - kBackdropHeight, 0});
  // The picture, and mirrored copies beside it so that a wide window shows no bare sky: a mirror
  // meets its neighbour's edge seamlessly.
  float width = 0;
  for (int k = 0; k <= 2 * kBackdropCopiesEachSide; ++k) {
    const int at = (k + 1) / 2 * (k % 2 ? -1 : 1);  // 0, -1, 1, -2, 2: the middle first
    engine::GameObject* copy = at == 0 ? go : engine::CreateGameObject("SceneryCopy", &go->transform());
    auto* r = copy->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(std::string("scenery_") + look.key);
    r->sortingOrder = -100;
    // The odd places are mirrored, so neighbours always differ. The test is against 0 because -1 %
    // 2 is -1, not 1.
    r->flipX = at % 2 != 0;
    // The middle picture is handled first because its width spaces all the copies. They are its
    // children, so their places count from it. Without a sprite the width is 0 and the copies lie
    // on top of it.
    if (at == 0) width = r->sprite() ? r->sprite()->size().x : 0;
    else copy->transform().SetLocalPosition({width * static_cast<float>(at), 0, 0});
  }
}

}  // namespace ZEB
