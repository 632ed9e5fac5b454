/*
 * Paints small pictures of levels and puts them in the shared sprite atlas. EnsureStagePictures
 * goes through the stage list, turns each missing image name into a level file name and has
 * DrawStagePicture paint it. The painting runs from back to front: sky bands, floors, boxes,
 * stars, cats, then kittens. Colours of sky and floors come from the level's world, which is
 * worked out from the number ending its name.
 */
#include "src/scenes/StagePictures.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/art/ArtCanvas.h"
#include "engine/render/art/ProceduralArt.h"
#include "src/play/level/Config.h"
#include "src/play/level/LevelFile.h"
#include "src/scenes/WorldScenery.h"

namespace ZEB {
namespace {

namespace art = engine::art;

engine::Color Hex(const char* hex) { return engine::Color::FromHex(hex).value_or(engine::Color::White()); }

}  // namespace

bool DrawStagePicture(const std::string& levelAsset, engine::Image& out) {
  const float S = static_cast<float>(STAGE_PICTURE_SIZE);
  art::ArtCanvas c(STAGE_PICTURE_SIZE, STAGE_PICTURE_SIZE);
  // The level's world: its sky from top to bottom, its floors' colours.
  const std::size_t digits = levelAsset.find_last_not_of("0123456789");
  // For "levels/Level0013" the digits start at index 12 and give 13, which is in world 1. A name
  // of digits alone also works, since npos + 1 wraps to 0; a name without a final number gives
  // level 0.
  const int levelId = digits + 1 < levelAsset.size() ? std::atoi(levelAsset.c_str() + digits + 1) : 0;
  const int world = WorldOfLevel(levelId);
  const engine::Color top = WorldSkyTop(world), bottom = WorldSkyBottom(world);
  for (int band = 0; band < 16; ++band) {
    // Each of the 16 bands is 16 pixels high at size 256. Its box reaches one pixel further on
    // every side, so no seam shows between neighbours, and dividing by 15 makes the last band
    // exactly the bottom colour.
    const float y0 = S * static_cast<float>(band) / 16.f;
    c.Paint(art::RoundBox({S / 2, y0 + S / 32}, {S / 2 + 1, S / 32 + 1}, 0),
            engine::Color::Lerp(top, bottom, static_cast<float>(band) / 15.f));
  }
  LevelFile level;
  std::string error;
  const bool loaded = LevelFile::Load(levelAsset, level, error);
  if (loaded) {
    // 7 world units across, centred on the level's camera, a little below its middle.
    const float scale = S / 7.f;
    // World y grows upwards and picture y downwards, hence the minus. At size 256 a unit is about
    // 36.6 pixels and the camera lands at (128, 140.8), so a point one unit above it is drawn near
    // y 104.
    auto P = [&](float x, float y) { return glm::vec2{S / 2 + (x - level.camera.x) * scale, S * 0.55f - (y - level.camera.y) * scale}; };
    const engine::Color outline = Hex("#3b2f2f");
    for (const LevelFloor& f : level.floors) {
      const glm::vec2 a = P(f.x0, f.top), b = P(f.x1, f.top - f.thickness);
      // The absolute value keeps the half size positive whichever way round the two corners lie.
      const glm::vec2 mid = (a + b) / 2.f, half = glm::abs(b - a) / 2.f;
      c.Blob(art::RoundBox(mid, half, 3), {WorldFloorBody(world), outline, 2, 0});
      // The rim is painted after the body so that it covers the body's upper edge, from 1 pixel
      // above the floor's top to 5 below.
      c.Paint(art::RoundBox({mid.x, a.y + 2}, {half.x, 3}, 2), WorldFloorRim(world));
    }
    for (const LevelGoalBox& g : level.goalBoxes)
      c.Blob(art::RoundBox(P(g.x, g.y + 0.35f), {0.45f * scale, 0.35f * scale}, 2), {Hex("#d8a868"), outline, 2, 0});
    for (const LevelPoint& e : level.explodeBoxes)
      c.Blob(art::RoundBox(P(e.x, e.y), {0.3f * scale, 0.3f * scale}, 2), {Hex("#e2504c"), outline, 2, 0});
    for (const LevelFlipBox& f : level.flipBoxes)
      c.Blob(art::RoundBox(P(f.x, f.y), {0.3f * scale, 0.3f * scale}, 2), {Hex("#5aa0e6"), outline, 2, 0});
    for (const LevelPoint& s : level.stars) c.Paint(art::StarShape(P(s.x, s.y), 0.25f * scale, 0.11f * scale, 5), Hex("#ffd34d"));
    for (const LevelCat& k : level.cats) {
      const glm::vec2 at = P(k.x, k.y + 0.34f);
      const float dir = k.faceRight ? 1.f : -1.f;
      // The body runs from the cat's position towards the side it faces, for 80% of its minimum
      // length, plus the capsule's round ends.
      c.Blob(art::Capsule(at, at + glm::vec2{dir * k.minLength * scale * 0.8f, 0}, 0.3f * scale),
             {k.enemy ? Hex("#8a7ca8") : Hex("#f4a340"), outline, 2, 0});
    }
    for (const LevelKitty& k : level.kitties)
      c.Blob(art::Circle(P(k.x, k.y + 0.1f), 0.22f * scale), {k.enemy ? Hex("#4a4a58") : Hex("#fff1d6"), outline, 2, 0});
  }
  // The picture is handed over even when the level failed to load; it then holds only the sky.
  out = c.image();
  return loaded;
}

void EnsureStagePictures() {
  const Data* data = Data::Ins();
  if (!data) return;
  engine::SpriteAtlas& atlas = engine::ProceduralArt::Shared();
  bool added = false;
  for (const StageParams& stage : data->stageParamsList) {
    if (stage.image.empty() || atlas.Has(stage.image)) continue;
    const std::size_t slash = stage.image.find_last_of('/');
    // Only the part after the last slash is kept, and a name without a slash is used whole.
    const std::string level = "levels/" + stage.image.substr(slash == std::string::npos ? 0 : slash + 1);
    engine::SpriteSource source;
    source.name = stage.image;
    // A stage whose level does not load is warned about but still gets its sky picture in the
    // atlas.
    if (!DrawStagePicture(level, source.image))
      engine::Log::Warning("stage picture '" + stage.image + "': no level file '" + level + "' to draw");
    atlas.Add(std::move(source));
    added = true;
  }
  // Packing waits until all pictures are in, and is skipped when nothing was added.
  if (added) atlas.Pack();
}

}  // namespace ZEB
