// The course: floors, goal boxes, flip and explode boxes, stars, effects and the tutorial hand.
#include <cmath>

#include "engine/render/art/ArtStyle.h"

namespace engine::art {

namespace {

// Pic sizes are in units, so 1.0 becomes 128 pixels, and most shapes are fractions of the picture
// and follow this density. Bare numbers such as the floor's borders or a Grow of 2 are pixels and
// do not, so they need adjusting along with it.
constexpr float kPpu = 128;

// The picture is 128×64 pixels. Its borders leave a 96×22 middle to be tiled, so whatever is
// painted there has to meet itself at the edges.
void Floor(SpriteAtlas& atlas) {
  // One unit long, 0.5 thick; the ends and the grass keep their size, the middle tiles.
  Pic pic(1.0f, 0.5f, kPpu);
  ArtCanvas& c = pic.canvas;
  const float ow = pic.Outline(pic.H);
  const float end = 16, grass = 22, bottom = 10;  // border pixels
  // (128 - 2 * 16) / 4 = 24 pixels a wave. A whole number of waves must fit the middle, or the
  // grass would break where one tile meets the next.
  const float period = (pic.W - 2 * end) / 4;     // four grass waves per middle tile
  // The corner radius, 12 pixels, stays within the 16-pixel ends, so a longer floor does not
  // repeat the rounding.
  const Shape slab = RoundBox(pic.P(0.5f, 0.5f), {pic.W / 2, pic.H / 2}, end * 0.75f);
  const RectF area{0, 0, static_cast<float>(c.width()), static_cast<float>(c.height())};
  c.Blob(slab, {palette::kSoil, palette::kOutline, ow, 0}, [&](const Shape& inner) {
    // Pebbles sit well inside the middle so that tiling it vertically shows no seam.
    for (glm::vec2 at : {glm::vec2{0.3f, 0.62f}, {0.62f, 0.75f}, {0.78f, 0.58f}})
      c.Paint(Intersect(Ellipse(pic.P(at.x, at.y), {pic.W * 0.035f, pic.H * 0.05f}), inner),
              Darken(palette::kSoil, 0.15f));
    const float wave = Pic::kMargin + grass;
    // The scallops' centres lie 20 pixels below the top edge and their radius is about 10, so they
    // end near 30, inside the top border of 32.
    Shape scallop = Circle({period / 2, wave - 2}, period * 0.42f);
    // The strip reaches 17 pixels down and overlaps the upper part of the scallops, leaving no
    // gap. The repeat is given the left edge of the middle slice, which keeps the waves in step
    // with the tiling.
    Shape grassTop = Union(RoundBox({area.w / 2, Pic::kMargin + (grass - 6) / 2}, {area.w, (grass - 6) / 2 + 1}, 0),
                           RepeatX(std::move(scallop), period, area, Pic::kMargin + end));
    c.Paint(Intersect(grassTop, inner), palette::kGrass);
    c.Paint(Intersect(TopBand(Intersect(grassTop, inner), 5), inner), Color(1, 1, 1, 0.3f));
  });
  // The top slice holds the scallops whole, so that a thick floor tiles only soil below them.
  atlas.Add(pic.Finish("floor", {0.5f, 0.5f}, {end, bottom, end, grass + 10}));
}

// Both pictures are 0.8 units tall with the same pivot, so they line up when drawn at one
// position. Change the height or pivot of one and the other must follow.
void GoalBox(SpriteAtlas& atlas) {
  // One outline width, about 4.6 pixels, serves both pictures. Taking it from the picture height
  // of 102 would give about 6.
  const float ow = std::max(1.5f, 0.06f * 0.6f * kPpu);
  {  // behind the kittens: the inside and the back flap
    Pic pic(0.9f, 0.8f, kPpu);
    ArtCanvas& c = pic.canvas;
    // The back flap leans away above the opening; the opening shows the dark inside.
    c.Blob(Grow(Polygon({pic.P(0.1f, 0.42f), pic.P(0.9f, 0.42f), pic.P(0.82f, 0.08f), pic.P(0.18f, 0.08f)}), 2),
           {palette::kFlap, palette::kOutline, ow, pic.H * 0.05f});
    c.Blob(RoundBox(pic.P(0.5f, 0.48f), {pic.W * 0.44f, pic.H * 0.08f}, 4),
           {Darken(palette::kCardboard, 0.5f), palette::kOutline, ow, 0});
    atlas.Add(pic.Finish("goalbox_back", {0.5f, 0.35f}));
  }
  {  // in front of the kittens: the front panel with its side flaps open
    Pic pic(1.2f, 0.8f, kPpu);
    ArtCanvas& c = pic.canvas;
    for (float side : {-1.f, 1.f}) {  // side flaps folded out and down a little
      // For side -1 the flap runs from u 0.13 out to 0.01, for side 1 from 0.87 to 0.99. The inner
      // edges lie just within the front panel (0.125 to 0.875), which is painted afterwards and
      // hides the joint.
      const float x0 = 0.5f + side * 0.37f, x1 = 0.5f + side * 0.49f;
      c.Blob(Grow(Polygon({pic.P(x0, 0.4f), pic.P(x1, 0.3f), pic.P(x1, 0.5f), pic.P(x0, 0.56f)}), 1.5f),
             {palette::kFlap, palette::kOutline, ow, 0});
    }
    const Shape front = RoundBox(pic.P(0.5f, 0.69f), {pic.W * 0.375f, pic.H * 0.31f}, 6);
    c.Blob(front, {palette::kCardboard, palette::kOutline, ow, pic.H * 0.08f}, [&](const Shape& inner) {
      // The tape is far taller than the panel on purpose; the intersection trims it to the panel's
      // own edges.
      c.Paint(Intersect(RoundBox(pic.P(0.5f, 0.69f), {pic.W * 0.06f, pic.H}, 0), inner),
              Lighten(palette::kCardboard, 0.2f));  // tape
    });
    atlas.Add(pic.Finish("goalbox_front", {0.5f, 0.35f}));
  }
}

void FlipBox(SpriteAtlas& atlas) {
  Pic pic(0.6f, 0.6f, kPpu);
  ArtCanvas& c = pic.canvas;
  const float ow = pic.Outline(pic.H);
  c.Blob(RoundBox(pic.P(0.5f, 0.5f), {pic.W / 2, pic.H / 2}, pic.W * 0.16f),
         {palette::kFlipBlue, palette::kOutline, ow, pic.H * 0.12f});
  // A white arrow curving over to the right.
  const float r = pic.W * 0.26f;
  const glm::vec2 centre = pic.P(0.46f, 0.62f);
  c.Paint(Arc(centre, r, 180, 340, pic.W * 0.06f), palette::kWhite);
  // This must match the end angle given to Arc above, since the arrowhead is placed around the
  // point where the arc stops.
  const float a = 340.f * 3.14159265f / 180.f;
  const glm::vec2 tip = centre + r * glm::vec2{std::cos(a), std::sin(a)};
  c.Paint(Grow(Polygon({{tip.x - pic.W * 0.13f, tip.y - pic.H * 0.03f},
                        {tip.x + pic.W * 0.09f, tip.y - pic.H * 0.08f},
                        {tip.x + pic.W * 0.02f, tip.y + pic.H * 0.14f}}),
               2),
          palette::kWhite);
  atlas.Add(pic.Finish("flipbox"));
}

void ExplodeBox(SpriteAtlas& atlas) {
  Pic pic(0.6f, 0.8f, kPpu);
  ArtCanvas& c = pic.canvas;
  // Measured from the width because the box is a W by W square; the picture's height also includes
  // the fuse.
  const float ow = std::max(1.5f, 0.06f * pic.W);
  // The fuse first, so the box covers its root.
  std::vector<glm::vec2> fuse;
  // Eleven points, from v 0.3 at the root to about 0.08 at the tip, with the sine adding a bend.
  // The box's top edge is near v 0.25, so the root ends up under it.
  for (int i = 0; i <= 10; ++i) {
    const float t = static_cast<float>(i) / 10.f;
    fuse.push_back(pic.P(0.5f + 0.18f * t, 0.3f - 0.2f * t + 0.06f * std::sin(t * 6.f)));
  }
  c.Paint(Stroke(fuse, pic.W * 0.035f), palette::kOutline);
  const Shape box = RoundBox(pic.P(0.5f, 0.625f), {pic.W / 2, pic.W / 2}, pic.W * 0.14f);
  const RectF area{0, 0, static_cast<float>(c.width()), static_cast<float>(c.height())};
  c.Blob(box, {palette::kExplodeRed, palette::kOutline, ow, pic.W * 0.12f}, [&](const Shape& inner) {
    // The band is twice as wide as the box, so its ends fall outside and the edge strips painted
    // below show only along its top and bottom.
    Shape band = RoundBox(pic.P(0.5f, 0.66f), {pic.W, pic.W * 0.14f}, 0);
    Shape stripes =
        RepeatX(RoundBox({pic.W * 0.1f, pic.P(0, 0.66f).y}, {pic.W * 0.055f, pic.W}, 0, 35), pic.W * 0.22f, area);
    c.Paint(Intersect(Intersect(band, inner), stripes), palette::kHazard);
    c.Paint(Intersect(inner, Subtract(Grow(band, 2), band)), palette::kOutline);  // the band's edges
  });
  // The pivot's height counts from the bottom: 1 - 0.625 = 0.375 is the centre of the box, not of
  // the picture with its fuse.
  atlas.Add(pic.Finish("explodebox", {0.5f, 0.375f}));
  Pic spark(0.2f, 0.2f, kPpu);
  spark.canvas.Glow(spark.P(0.5f, 0.5f), spark.W * 0.5f, Hex("#ffb23c"));
  spark.canvas.Paint(StarShape(spark.P(0.5f, 0.5f), spark.W * 0.45f, spark.W * 0.18f, 6), palette::kHazard);
  atlas.Add(spark.Finish("explodebox_fuse_spark"));
}

void Effects(SpriteAtlas& atlas) {
  {
    Pic pic(1.2f, 1.2f, kPpu);
    ArtCanvas& c = pic.canvas;
    const glm::vec2 mid = pic.P(0.5f, 0.5f);
    c.Blob(StarShape(mid, pic.W * 0.48f, pic.W * 0.3f, 11),
           {Hex("#ff8a3c"), palette::kOutline, pic.Outline(pic.H * 0.5f), 0});
    // Nine points against the eleven behind, so the tips of the two stars do not all line up.
    c.Paint(StarShape(mid, pic.W * 0.34f, pic.W * 0.22f, 9, -70), palette::kHazard);
    c.Paint(Circle(mid, pic.W * 0.14f), Hex("#fff8e0"));
    atlas.Add(pic.Finish("explosion"));
  }
  {
    Pic pic(0.6f, 0.45f, kPpu);
    ArtCanvas& c = pic.canvas;
    // The circles are joined before painting, so one outline runs round the whole puff and none
    // crosses its inside.
    const Shape puff = Union(Union(Circle(pic.P(0.3f, 0.6f), pic.H * 0.3f), Circle(pic.P(0.55f, 0.42f), pic.H * 0.36f)),
                             Circle(pic.P(0.74f, 0.62f), pic.H * 0.27f));
    c.Blob(puff, {Hex("#e8e4ea"), Hex("#9a94a4"), pic.Outline(pic.H), pic.H * 0.12f});
    atlas.Add(pic.Finish("smoke"));
  }
  {
    Pic pic(0.5f, 0.5f, kPpu);
    pic.canvas.Blob(Grow(StarShape(pic.P(0.5f, 0.54f), pic.W * 0.44f, pic.W * 0.2f, 5), -2),
                    {palette::kStar, palette::kOutline, pic.Outline(pic.H), pic.H * 0.14f});
    atlas.Add(pic.Finish("star"));
  }
  {
    Pic pic(1.0f, 1.0f, kPpu);
    pic.canvas.Glow(pic.P(0.5f, 0.5f), pic.W * 0.5f, palette::kStar.WithAlpha(0.8f));
    atlas.Add(pic.Finish("star_glow"));
  }
  {
    Pic pic(0.3f, 0.3f, kPpu);
    pic.canvas.Glow(pic.P(0.5f, 0.5f), pic.W * 0.35f, Color(1, 1, 0.8f, 0.6f));
    pic.canvas.Paint(StarShape(pic.P(0.5f, 0.5f), pic.W * 0.48f, pic.W * 0.1f, 4), Hex("#fffbe6"));
    atlas.Add(pic.Finish("sparkle"));
  }
  {
    // A soft ground shadow: nested ellipses, darker towards the middle.
    Pic pic(1.0f, 0.3f, kPpu);
    for (int i = 0; i < 6; ++i) {
      // The scale falls from 1 to 0.3. The rim gets one coat of 0.06, while the middle gets all
      // six and builds up to about 0.31.
      const float k = 1.f - 0.14f * static_cast<float>(i);
      pic.canvas.Paint(Ellipse(pic.P(0.5f, 0.5f), {pic.W * 0.49f * k, pic.H * 0.46f * k}), Color(0, 0, 0, 0.06f));
    }
    atlas.Add(pic.Finish("shadow"));
  }
}

void TutorialHand(SpriteAtlas& atlas) {
  Pic pic(0.7f, 0.9f, kPpu);
  ArtCanvas& c = pic.canvas;
  const Shape hand = Union(Union(Capsule(pic.P(0.42f, 0.1f), pic.P(0.42f, 0.55f), pic.W * 0.1f),
                                 RoundBox(pic.P(0.55f, 0.72f), {pic.W * 0.3f, pic.H * 0.2f}, pic.W * 0.16f)),
                           Capsule(pic.P(0.28f, 0.62f), pic.P(0.16f, 0.5f), pic.W * 0.08f));
  c.Blob(hand, {palette::kWhite, palette::kOutline, pic.Outline(pic.H * 0.6f), pic.H * 0.06f}, [&](const Shape& inner) {
    for (float u : {0.55f, 0.68f})
      c.Paint(Intersect(Capsule(pic.P(u, 0.56f), pic.P(u, 0.62f), 1.5f), inner), Darken(palette::kWhite, 0.25f));
  });
  // The pivot sits at the fingertip: 0.42 is the finger's u, and 0.98 from the bottom is close to
  // the top edge.
  atlas.Add(pic.Finish("tutorial_hand", {0.42f, 0.98f}));
}

}  // namespace

// Each function is one recipe, even where it adds several pictures, so looking up "star" also
// paints the other five of Effects. A recipe runs once for the layout and again to paint, possibly
// on a worker thread, so it must give the same names and sizes each time and keep no shared state
// that changes.
void PropRecipes(std::vector<Recipe>& out) {
  for (void (*draw)(SpriteAtlas&) : {Floor, GoalBox, FlipBox, ExplodeBox, Effects, TutorialHand}) out.push_back(draw);
}

}  // namespace engine::art
