// The worlds' scenery: for each world a backdrop (distant hills, dunes and sea, snowdrifts and
// pines, houses, or hills under the moon) and its own floor (grass, sand, snow, cobbles, night
// grass), with its walls in the same look. The backdrop is wide enough for landscape screens; its lower part is solid
// ground.
#include <cmath>

#include "engine/render/art/ArtStyle.h"

namespace engine::art {

namespace {

// Pixels per world unit: the 1 by 0.5 slab is 128 by 64 pixels, and the pixel sizes in FloorSlab
// (end, rim, bottom) are chosen for that density.
constexpr float kFloorPpu = 128;
// Much coarser than the floor, since a backdrop spans 22 by 9 units: 528 by 216 pixels. Sizes
// written as multiples of pic.ppu follow this value, while outline widths and corner radii are
// plain pixels and do not.
constexpr float kBackdropPpu = 24;
constexpr float kBackdropW = 22, kBackdropH = 9;  // world units; the horizon sits 2 units down

// A floor slab one unit long and 0.5 thick: a rim of `top` with scallops over `body`; the ends
// and the rim keep their size, the middle tiles.
void FloorSlab(SpriteAtlas& atlas, const std::string& name, Color body, Color top, Color pebble, bool bricks) {
  Pic pic(1.0f, 0.5f, kFloorPpu);
  ArtCanvas& c = pic.canvas;
  const float ow = pic.Outline(pic.H);
  const float end = 16, rim = 22, bottom = 10;
  const float period = (pic.W - 2 * end) / 4;
  const Shape slab = RoundBox(pic.P(0.5f, 0.5f), {pic.W / 2, pic.H / 2}, end * 0.75f);
  const RectF area{0, 0, static_cast<float>(c.width()), static_cast<float>(c.height())};
  c.Blob(slab, {body, palette::kOutline, ow, 0}, [&](const Shape& inner) {
    if (bricks) {
      // Two rows of stones, offset by half a stone, kept inside the middle tile.
      for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 4; ++i) {
          const float u = 0.2f + 0.2f * static_cast<float>(i) + (row ? 0.1f : 0.f);
          c.Paint(
              Intersect(RoundBox(pic.P(u, 0.6f + 0.2f * static_cast<float>(row)), {pic.W * 0.08f, pic.H * 0.07f}, 4),
                        inner),
              pebble);
        }
    } else {
      for (glm::vec2 at : {glm::vec2{0.3f, 0.62f}, {0.62f, 0.75f}, {0.78f, 0.58f}})
        c.Paint(Intersect(Ellipse(pic.P(at.x, at.y), {pic.W * 0.035f, pic.H * 0.05f}), inner), pebble);
    }
    const float wave = Pic::kMargin + rim;
    Shape scallop = Circle({period / 2, wave - 2}, period * 0.42f);
    Shape rimTop = Union(RoundBox({area.w / 2, Pic::kMargin + (rim - 6) / 2}, {area.w, (rim - 6) / 2 + 1}, 0),
                         RepeatX(std::move(scallop), period, area, Pic::kMargin + end));
    c.Paint(Intersect(rimTop, inner), top);
    c.Paint(Intersect(TopBand(Intersect(rimTop, inner), 5), inner), Color(1, 1, 1, 0.3f));
  });
  atlas.Add(pic.Finish(name, {0.5f, 0.5f}, {end, bottom, end, rim + 10}));  // the scallops whole
}

// A wall block half a unit wide and one unit high: a cap of `top` over `body` with stones (or
// bricks) in the middle; the sides and the cap keep their size, the middle tiles both ways.
void WallBlock(SpriteAtlas& atlas, const std::string& name, Color body, Color top, Color pebble, bool bricks) {
  Pic pic(0.5f, 1.0f, kFloorPpu);
  ArtCanvas& c = pic.canvas;
  const float ow = pic.Outline(pic.W);
  const float side = 12, cap = 22, bottom = 10;
  const Shape block = RoundBox(pic.P(0.5f, 0.5f), {pic.W / 2, pic.H / 2}, side * 0.75f);
  c.Blob(block, {body, palette::kOutline, ow, 0}, [&](const Shape& inner) {
    // Kept well inside the middle so that tiling it shows no seam.
    for (int i = 0; i < 3; ++i) {
      const float v = 0.4f + 0.2f * static_cast<float>(i);
      const float u = (i % 2) ? 0.62f : 0.38f;
      const Shape stone = bricks ? RoundBox(pic.P(u, v), {pic.W * 0.16f, pic.H * 0.05f}, 4)
                                 : Ellipse(pic.P(u, v), {pic.W * 0.08f, pic.H * 0.035f});
      c.Paint(Intersect(stone, inner), pebble);
    }
    const Shape capTop = RoundBox({pic.P(0.5f, 0).x, Pic::kMargin + cap / 2}, {pic.W, cap / 2}, 0);
    c.Paint(Intersect(capTop, inner), top);
    c.Paint(Intersect(TopBand(Intersect(capTop, inner), 5), inner), Color(1, 1, 1, 0.3f));
  });
  atlas.Add(pic.Finish(name, {0.5f, 0.5f}, {side, bottom, side, cap + 2}));
}

// A range of rounded hills along the picture: bumps of `radius` about every `period` pixels
// whose tops sit at `v` (0..1 of the picture's height), filled down to the bottom. The picture
// meets mirrored copies of itself at its sides, so each side falls on a bump's top or, with
// `valleysAtSides`, between two bumps: either mirrors without a kink.
Shape Hills(const Pic& pic, float v, float radius, float period, bool valleysAtSides) {
  period = 2 * pic.W / std::max(1.f, std::round(2 * pic.W / period));
  const float phase = Pic::kMargin - (valleysAtSides ? 0 : period / 2);
  const RectF area{0, 0, pic.W + 2 * Pic::kMargin, pic.H + 2 * Pic::kMargin};
  const float top = Pic::kMargin + v * pic.H;
  Shape bump = Circle({period / 2, top + radius}, radius);
  return Union(
      RepeatX(std::move(bump), period, area, phase),
      RoundBox({area.w / 2, (top + radius * 0.8f + area.h) / 2}, {area.w, (area.h - top - radius * 0.8f) / 2 + 1}, 0));
}

void Cloud(ArtCanvas& c, glm::vec2 at, float s, Color color) {
  c.Paint(Union(Union(Circle(at, s), Circle(at + glm::vec2{s * 1.1f, s * 0.25f}, s * 0.8f)),
                Union(Circle(at - glm::vec2{s * 1.1f, -s * 0.3f}, s * 0.7f),
                      RoundBox(at + glm::vec2{0, s * 0.6f}, {s * 1.7f, s * 0.4f}, s * 0.4f))),
          color);
}

void Meadow(SpriteAtlas& atlas) {
  Pic pic(kBackdropW, kBackdropH, kBackdropPpu);
  ArtCanvas& c = pic.canvas;
  for (float u : {0.08f, 0.35f, 0.62f, 0.88f})
    Cloud(c, pic.P(u, 0.06f + 0.04f * std::sin(u * 9)), pic.ppu * 0.35f, Color(1, 1, 1, 0.85f));
  c.Blob(Hills(pic, 0.16f, pic.ppu * 2.2f, pic.ppu * 3.7f, false), {Hex("#b9e4a4"), Hex("#9ccb88"), 2, 0});
  c.Blob(Hills(pic, 0.24f, pic.ppu * 1.6f, pic.ppu * 2.9f, true), {Hex("#9ed98a"), Hex("#86c072"), 2, 6});
  // Round trees on the near hills.
  for (float u : {0.12f, 0.41f, 0.7f, 0.93f}) {
    const glm::vec2 base = pic.P(u, 0.3f);
    c.Blob(RoundBox(base + glm::vec2{0, -pic.ppu * 0.25f}, {pic.ppu * 0.08f, pic.ppu * 0.3f}, 2),
           {Hex("#a8794e"), palette::kOutline, 1.5f, 0});
    c.Blob(Circle(base + glm::vec2{0, -pic.ppu * 0.7f}, pic.ppu * 0.42f), {Hex("#6fbf5f"), palette::kOutline, 1.5f, 4});
  }
  atlas.Add(pic.Finish("scenery_meadow", {0.5f, 0.f}));
}

void Beach(SpriteAtlas& atlas) {
  Pic pic(kBackdropW, kBackdropH, kBackdropPpu);
  ArtCanvas& c = pic.canvas;
  // Low enough that its glow ends inside the picture: above it is the bare sky, where a glow
  // cut off at the picture's top shows as a line on a wide screen.
  c.Glow(pic.P(0.78f, 0.15f), pic.ppu * 1.3f, Hex("#fff2b0"));
  c.Paint(Circle(pic.P(0.78f, 0.15f), pic.ppu * 0.55f), Hex("#ffe27a"));
  // The sea with its wave lines, then the dunes in front.
  const float sea = Pic::kMargin + 0.2f * pic.H;
  c.Paint(RoundBox({c.width() / 2.f, (sea + c.height()) / 2.f}, {c.width() / 2.f + 1, (c.height() - sea) / 2.f}, 0),
          Hex("#6cc7e6"));
  for (int i = 0; i < 14; ++i)
    c.Paint(Arc(pic.P(0.03f + 0.071f * static_cast<float>(i), 0.225f + 0.02f * static_cast<float>(i % 2)),
                pic.ppu * 0.14f, 200, 340, 1.f),
            Color(1, 1, 1, 0.6f));
  c.Blob(Hills(pic, 0.27f, pic.ppu * 3.0f, pic.ppu * 5.3f, false), {Hex("#f6e1ae"), Hex("#e1c58a"), 2, 6});
  c.Blob(Hills(pic, 0.33f, pic.ppu * 2.0f, pic.ppu * 3.9f, true), {Hex("#efd296"), Hex("#d9b877"), 2, 0});
  // Palm trees: a leaning trunk and a crown of leaves.
  for (float u : {0.2f, 0.66f}) {
    const glm::vec2 base = pic.P(u, 0.36f), top = base + glm::vec2{pic.ppu * 0.35f, -pic.ppu * 1.6f};
    c.Blob(Capsule(base, top, pic.ppu * 0.09f), {Hex("#b5835a"), palette::kOutline, 1.5f, 0});
    for (float a : {-160.f, -120.f, -60.f, -20.f}) {
      const float r = a * 3.14159f / 180;
      c.Blob(Capsule(top, top + glm::vec2{std::cos(r), std::sin(r) * 0.6f + 0.3f} * pic.ppu * 0.7f, pic.ppu * 0.09f),
             {Hex("#5fb65a"), palette::kOutline, 1.5f, 0});
    }
  }
  atlas.Add(pic.Finish("scenery_beach", {0.5f, 0.f}));
}

void Snow(SpriteAtlas& atlas) {
  Pic pic(kBackdropW, kBackdropH, kBackdropPpu);
  ArtCanvas& c = pic.canvas;
  // Far mountains with snowy tops.
  for (int i = 0; i < 6; ++i) {
    const float u = 0.08f + 0.17f * static_cast<float>(i), h = (i % 2) ? 0.12f : 0.06f;
    const std::vector<glm::vec2> peak{pic.P(u - 0.1f, 0.3f), pic.P(u, h), pic.P(u + 0.1f, 0.3f)};
    c.Blob(Polygon(peak), {Hex("#b8c8e0"), Hex("#9aabc6"), 2, 0});
    c.Paint(Polygon({pic.P(u - 0.035f, h + 0.06f), pic.P(u, h), pic.P(u + 0.035f, h + 0.06f)}), Hex("#ffffff"));
  }
  c.Blob(Hills(pic, 0.24f, pic.ppu * 2.6f, pic.ppu * 4.5f, false), {Hex("#eef5fd"), Hex("#c9d9ec"), 2, 0});
  // Pines on the drifts.
  for (float u : {0.1f, 0.17f, 0.46f, 0.74f, 0.81f}) {
    const glm::vec2 base = pic.P(u, 0.31f);
    for (int t = 0; t < 3; ++t) {
      const float w = pic.ppu * (0.45f - 0.1f * static_cast<float>(t)),
                  y = base.y - pic.ppu * (0.3f + 0.35f * static_cast<float>(t));
      c.Blob(Polygon({{base.x - w, y}, {base.x, y - pic.ppu * 0.55f}, {base.x + w, y}}),
             {Hex("#4f8f6f"), palette::kOutline, 1.5f, 0});
    }
  }
  c.Blob(Hills(pic, 0.3f, pic.ppu * 1.8f, pic.ppu * 3.1f, true), {Hex("#e2edf9"), Hex("#c3d5ea"), 2, 0});
  // Falling snow.
  for (int i = 0; i < 40; ++i) {
    const float u = std::fmod(0.037f + 0.61803f * static_cast<float>(i), 1.f),
                v = std::fmod(0.11f + 0.3819f * static_cast<float>(i), 0.28f);
    c.Paint(Circle(pic.P(u, v), pic.ppu * 0.06f), Color(1, 1, 1, 0.9f));
  }
  atlas.Add(pic.Finish("scenery_snow", {0.5f, 0.f}));
}

void Town(SpriteAtlas& atlas) {
  Pic pic(kBackdropW, kBackdropH, kBackdropPpu);
  ArtCanvas& c = pic.canvas;
  Cloud(c, pic.P(0.2f, 0.05f), pic.ppu * 0.35f, Color(1, 1, 1, 0.8f));
  Cloud(c, pic.P(0.7f, 0.08f), pic.ppu * 0.3f, Color(1, 1, 1, 0.8f));
  const Color walls[] = {Hex("#f4c9a0"), Hex("#e8b4b8"), Hex("#c6d8ef"), Hex("#f3e1a6"), Hex("#cfe6c0")};
  const Color roofs[] = {Hex("#d9725a"), Hex("#8c6bb0"), Hex("#5a8fc9"), Hex("#c4824a"), Hex("#6aa36a")};
  const float ground = 0.33f;
  for (int i = 0; i < 11; ++i) {
    const float u = 0.045f + 0.092f * static_cast<float>(i), w = 0.032f + 0.008f * static_cast<float>(i % 3);
    const float h = 0.09f + 0.035f * static_cast<float>((i * 7) % 4);
    const Color wall = walls[i % 5], roof = roofs[(i * 3) % 5];
    c.Blob(RoundBox(pic.P(u, ground - h / 2), {pic.X(w), pic.Y(h / 2)}, 2), {wall, palette::kOutline, 1.5f, 4});
    c.Blob(
        Polygon({pic.P(u - w - 0.006f, ground - h), pic.P(u, ground - h - 0.07f), pic.P(u + w + 0.006f, ground - h)}),
        {roof, palette::kOutline, 1.5f, 0});
    for (int row = 0; row < 2; ++row)
      for (float side : {-0.45f, 0.45f})
        c.Blob(RoundBox(pic.P(u + side * w, ground - h + 0.03f + 0.04f * static_cast<float>(row)),
                        {pic.X(w * 0.22f), pic.Y(0.012f)}, 1),
               {Hex("#fff7d6"), palette::kOutline, 1.f, 0});
  }
  c.Blob(RoundBox({c.width() / 2.f, (Pic::kMargin + ground * pic.H + c.height()) / 2.f},
                  {c.width() / 2.f + 1, (c.height() - Pic::kMargin - ground * pic.H) / 2.f}, 0),
         {Hex("#c9c4bd"), Hex("#a8a29a"), 2, 6});
  atlas.Add(pic.Finish("scenery_town", {0.5f, 0.f}));
}

void Night(SpriteAtlas& atlas) {
  Pic pic(kBackdropW, kBackdropH, kBackdropPpu);
  ArtCanvas& c = pic.canvas;
  for (int i = 0; i < 36; ++i) {
    const float u = std::fmod(0.05f + 0.61803f * static_cast<float>(i), 1.f),
                v = std::fmod(0.02f + 0.3819f * static_cast<float>(i), 0.22f);
    c.Paint(StarShape(pic.P(u, v), pic.ppu * 0.1f, pic.ppu * 0.045f, 4, 0), Hex("#fff6c8"));
  }
  // As low as the sun of the beach, for its glow's sake.
  const glm::vec2 moon = pic.P(0.3f, 0.16f);
  c.Glow(moon, pic.ppu * 1.4f, Color(1, 0.96f, 0.8f, 0.5f));
  c.Paint(Subtract(Circle(moon, pic.ppu * 0.6f),
                   Circle(moon + glm::vec2{pic.ppu * 0.3f, -pic.ppu * 0.15f}, pic.ppu * 0.5f)),
          Hex("#fff3c4"));
  c.Blob(Hills(pic, 0.2f, pic.ppu * 2.4f, pic.ppu * 4.1f, false), {Hex("#45538a"), Hex("#2f3a66"), 2, 0});
  c.Blob(Hills(pic, 0.27f, pic.ppu * 1.7f, pic.ppu * 3.3f, true), {Hex("#3a4778"), Hex("#28315a"), 2, 4});
  // Lit windows of a few far houses on the hills.
  for (float u : {0.15f, 0.52f, 0.86f}) {
    const glm::vec2 at = pic.P(u, 0.27f);
    c.Blob(RoundBox(at, {pic.ppu * 0.3f, pic.ppu * 0.22f}, 2), {Hex("#2a3358"), palette::kOutline, 1.5f, 0});
    c.Paint(RoundBox(at, {pic.ppu * 0.08f, pic.ppu * 0.08f}, 1), Hex("#ffd86b"));
  }
  atlas.Add(pic.Finish("scenery_night", {0.5f, 0.f}));
}

}  // namespace

void SceneryRecipes(std::vector<Recipe>& out) {
  for (void (*draw)(SpriteAtlas&) : {Meadow, Beach, Snow, Town, Night}) out.push_back(draw);
  out.push_back(
      [](SpriteAtlas& a) { FloorSlab(a, "floor_beach", Hex("#e0b979"), Hex("#f6e1ae"), Hex("#c99f62"), false); });
  out.push_back(
      [](SpriteAtlas& a) { FloorSlab(a, "floor_snow", Hex("#a58a74"), Hex("#ffffff"), Hex("#8c735f"), false); });
  out.push_back(
      [](SpriteAtlas& a) { FloorSlab(a, "floor_town", Hex("#a7a19a"), Hex("#d9d4cc"), Hex("#8d877f"), true); });
  out.push_back(
      [](SpriteAtlas& a) { FloorSlab(a, "floor_night", Hex("#6f5a4a"), Hex("#4e9a76"), Hex("#5a4838"), false); });
  out.push_back([](SpriteAtlas& a) { WallBlock(a, "wall", Hex("#b98552"), Hex("#7ccf6a"), Hex("#9d6f43"), false); });
  out.push_back(
      [](SpriteAtlas& a) { WallBlock(a, "wall_beach", Hex("#e0b979"), Hex("#f6e1ae"), Hex("#c99f62"), false); });
  out.push_back(
      [](SpriteAtlas& a) { WallBlock(a, "wall_snow", Hex("#a58a74"), Hex("#ffffff"), Hex("#8c735f"), false); });
  out.push_back(
      [](SpriteAtlas& a) { WallBlock(a, "wall_town", Hex("#a7a19a"), Hex("#d9d4cc"), Hex("#8d877f"), true); });
  out.push_back(
      [](SpriteAtlas& a) { WallBlock(a, "wall_night", Hex("#6f5a4a"), Hex("#4e9a76"), Hex("#5a4838"), false); });
}

}  // namespace engine::art
