/*
 * Paints a small picture for each stage entry that names one and adds it to the shared sprite
 * atlas. EnsureStagePictures loads the level and picks its world, then DrawStagePicture lays down
 * that world's sky and hands a StagePicture to the level kinds, which draw through it in world
 * units. StagePicture keeps only a reference to the canvas, so its shapes land straight on the
 * sky.
 */
#include "src/scenes/StagePictures.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/art/ArtCanvas.h"
#include "engine/render/art/ProceduralArt.h"
#include "src/menus/StageList.h"
#include "src/play/level/LevelFile.h"
#include "src/play/level/LevelKinds.h"
#include "src/play/level/LevelSource.h"
#include "src/scenes/WorldScenery.h"

namespace ZEB {
namespace {

namespace art = engine::art;

// A colour that can't be parsed becomes white.
engine::Color Hex(const char* hex) { return engine::Color::FromHex(hex).value_or(engine::Color::White()); }

// What the level kinds draw with (src/play/level/LevelKinds.h): world units, 7 across the
// picture, centred on the level's camera a little below the picture's middle.
struct StagePicture {
  static constexpr float kScale = static_cast<float>(STAGE_PICTURE_SIZE) / 7.f;
  art::ArtCanvas& c;
  glm::vec2 camera;
  engine::Color body, rim;
  const engine::Color outline = Hex("#3b2f2f");

  // World y runs up and picture y down, hence the minus. The camera's point lands at half the
  // width and 55% of the height; a point one unit above it lies a seventh of the picture higher.
  glm::vec2 P(glm::vec2 w) const {
    const float S = static_cast<float>(STAGE_PICTURE_SIZE);
    return {S / 2 + (w.x - camera.x) * kScale, S * 0.55f - (w.y - camera.y) * kScale};
  }
  // A block of the world's ground whose top edge runs from a to b, with its rim along that edge.
  void Slab(glm::vec2 a, glm::vec2 b, float thickness) {
    // `up` is the edge's left-hand normal, so the block hangs below the edge only when a is left
    // of b, and the two must differ because the length divides. From (0,0) to (2,0) with thickness
    // 1, up is (0,1) and the block's centre is (1,-0.5).
    const glm::vec2 along = b - a;
    const float length = glm::length(along);
    const glm::vec2 up = glm::vec2{-along.y, along.x} / length;
    const float degrees = -std::atan2(along.y, along.x) * 180.f / 3.14159265f;  // the picture's y runs down
    const glm::vec2 mid = P((a + b) / 2.f - up * (thickness / 2));
    c.Blob(art::RoundBox(mid, glm::vec2{length, thickness} * (kScale / 2), 3, degrees), {body, outline, 2, 0});
    // Moves the rim 2 pixels into the block, with up.y negated for the picture's y. Being 6 pixels
    // thick, it reaches from 1 pixel outside the edge to 5 inside.
    const glm::vec2 rimAt = P((a + b) / 2.f) - glm::vec2{up.x, -up.y} * 2.f;
    c.Paint(art::RoundBox(rimAt, {length * kScale / 2, 3}, 2, degrees), rim);
  }
  void Box(glm::vec2 centre, glm::vec2 half, const char* hex) {
    c.Blob(art::RoundBox(P(centre), half * kScale, 2), {Hex(hex), outline, 2, 0});
  }
  void Circle(glm::vec2 centre, float radius, const char* hex) {
    c.Blob(art::Circle(P(centre), radius * kScale), {Hex(hex), outline, 2, 0});
  }
  void Capsule(glm::vec2 a, glm::vec2 b, float radius, const char* hex) {
    c.Blob(art::Capsule(P(a), P(b), radius * kScale), {Hex(hex), outline, 2, 0});
  }
  void Star(glm::vec2 centre, float radius, const char* hex) {
    c.Paint(art::StarShape(P(centre), radius * kScale, radius * 0.44f * kScale, 5), Hex(hex));
  }
};

}  // namespace

void DrawStagePicture(const LevelFile* level, int world, engine::Image& out) {
  const float S = static_cast<float>(STAGE_PICTURE_SIZE);
  art::ArtCanvas c(STAGE_PICTURE_SIZE, STAGE_PICTURE_SIZE);
  // The level's world: its sky from top to bottom, its floors' colours.
  const engine::Color top = WorldSkyTop(world), bottom = WorldSkyBottom(world);
  // Dividing by 15 makes band 0 exactly the top colour and band 15 exactly the bottom one. The
  // extra pixel on each half size overlaps neighbouring bands so that no seam shows.
  for (int band = 0; band < 16; ++band) {
    const float y0 = S * static_cast<float>(band) / 16.f;
    c.Paint(art::RoundBox({S / 2, y0 + S / 32}, {S / 2 + 1, S / 32 + 1}, 0),
            engine::Color::Lerp(top, bottom, static_cast<float>(band) / 15.f));
  }
  if (level) {
    StagePicture picture{c, {level->camera.x, level->camera.y}, WorldFloorBody(world), WorldFloorRim(world)};
    level_kinds::DrawLevel(*level, picture);
  }
  out = c.image();
}

void EnsureStagePictures() {
  engine::SpriteAtlas& atlas = engine::ProceduralArt::Shared();
  bool added = false;
  const std::vector<StageEntry> stages = StageEntries();
  for (std::size_t i = 0; i < stages.size(); ++i) {
    const StageEntry& stage = stages[i];
    if (stage.picture.empty() || atlas.Has(stage.picture)) continue;
    LevelFile level;
    std::string error;
    // A stage without a level name, or whose level fails to load, still gets a picture, of the sky
    // alone.
    const bool loaded = !stage.levelName.empty() && LevelSource::Load(stage.levelName, level, error);
    if (!loaded) engine::Log::Warning("stage picture '" + stage.picture + "': " + error);
    engine::SpriteSource source;
    source.name = stage.picture;
    // Level numbers start at 1, so entry 0 asks for level 1's world. This is also the fallback
    // when a loaded level has a negative world.
    const int world = loaded && level.world >= 0 ? level.world : WorldOfLevel(static_cast<int>(i) + 1);
    DrawStagePicture(loaded ? &level : nullptr, world, source.image);
    atlas.Add(std::move(source));
    added = true;
  }
  // Packing waits until all new pictures are in, and is skipped when none were added.
  if (added) atlas.Pack();
}

}  // namespace ZEB
