// The animals: the stretch cat in every skin, the enemy cat, the dog, the kittens and the
// eyes they share.
#include <cmath>

#include "engine/render/art/ArtStyle.h"

namespace engine::art {

namespace {

constexpr float kPpu = 128;      // pixels per world unit of the characters
constexpr float kIconPpu = 320;  // of the faces drawn as icons
constexpr float kEyePpu = 320;   // eyes are small and carry the character: drawn finer
constexpr float kBodyHeight = 0.674f;
constexpr float kBodyTile = 0.5f;  // world length of the body's repeating middle

const Color kInnerEar = Hex("#f7b7c4");
const Color kBlush = Hex("#ff8fa3").WithAlpha(0.45f);

// Stripes or patches inside `inner`, repeating every `period` pixels from `phase` on.
void CoatMarkings(ArtCanvas& c, const Coat& coat, const Shape& inner, float scale, float period, float phase) {
  const RectF area{0, 0, static_cast<float>(c.width()), static_cast<float>(c.height())};
  // These come from the shape's box, not its visible edge. A RoundBox's box reaches as far as its
  // half diagonal, so on the long body, some 86 pixels high from y = 2, top is about −42 and
  // height about 175: a stripe ends near y = 59, two thirds of the way down. Changing how bounds
  // are computed would move the markings.
  const float top = inner.bounds.y, height = inner.bounds.h;
  // Points and Plain coats get nothing here; a pointed coat is coloured part by part instead.
  if (coat.pattern == CoatPattern::Tabby) {
    // A wedge from the back, narrowing towards the belly.
    const float w = 0.11f * scale;
    // Centred in the tile so that no stripe crosses its edge: on the long body, with scale 86 and
    // period 64, it covers about 21 to 43.
    const float mid = 0.5f * period;
    Shape stripe = Grow(Polygon({{mid - w, top - 4},
                                 {mid + w, top - 4},
                                 {mid + 0.15f * w, top + height * 0.58f},
                                 {mid - 0.35f * w, top + height * 0.58f}}),
                        1.5f);
    c.Paint(Intersect(RepeatX(std::move(stripe), period, area, phase), inner), coat.marking);
  } else if (coat.pattern == CoatPattern::Patches) {
    // As parts of the period the first patch covers 0.1 to 0.5 and the second 0.65 to 0.91, so the
    // two colours neither meet nor cross the tile's edge.
    Shape a = Ellipse({0.3f * period, top + height * 0.22f}, {0.2f * period, height * 0.38f});
    Shape b = Ellipse({0.78f * period, top + height * 0.1f}, {0.13f * period, height * 0.28f});
    c.Paint(Intersect(RepeatX(std::move(a), period, area, phase), inner), coat.marking);
    c.Paint(Intersect(RepeatX(std::move(b), period, area, phase), inner), coat.second);
  }
}

// The colour of the parts that a pointed coat darkens (ears, paws, tail, mask).
Color PointColor(const Coat& coat) { return coat.pattern == CoatPattern::Points ? coat.marking : coat.base; }

// A pill with two round ends, half the height long, and a straight middle of kBodyTile. The ends
// become the sprite's borders, so the middle can be repeated to lengthen the animal without
// distorting the ends.
void Body(SpriteAtlas& atlas, const Coat& coat, const std::string& name) {
  const float h = kBodyHeight, cap = h / 2;
  Pic pic(cap * 2 + kBodyTile, h, kPpu);
  ArtCanvas& c = pic.canvas;
  // Must equal the middle's length, 0.5 × 128 = 64 pixels, or the markings would break where one
  // copy of the middle meets the next.
  const float period = kBodyTile * kPpu;
  const float start = Pic::kMargin + cap * kPpu;  // the middle's left edge: markings tile from there
  const Shape body = RoundBox(pic.P(0.5f, 0.5f), {pic.W / 2, pic.H / 2}, pic.H / 2);
  c.Blob(body, {coat.base, palette::kOutline, pic.Outline(pic.H), pic.H * 0.1f}, [&](const Shape& inner) {
    CoatMarkings(c, coat, inner, pic.H, period, start);
    // The box is centred below the picture, so its top edge, at 1.05 − 0.32 = 0.73 of the height,
    // is the belly line.
    c.Paint(Intersect(inner, RoundBox(pic.P(0.5f, 1.05f), {pic.W, pic.H * 0.32f}, 0)), coat.belly);
  });
  const float b = cap * kPpu;
  atlas.Add(pic.Finish(name, {0.5f, 0.5f}, {b, 0, b, 0}));
}

Shape EarShape(glm::vec2 base, float width, float height, float lean) {
  // The triangle is drawn r smaller and grown back by r, which rounds its corners at full width:
  // for a width of 50, r is 8 and the base corners go from ±17 to ±25. The base then ends r below
  // `base.y`.
  const float r = width * 0.16f;
  return Grow(
      Polygon(
          {{base.x - width / 2 + r, base.y}, {base.x + lean, base.y - height + r}, {base.x + width / 2 - r, base.y}}),
      r);
}

void Ear(SpriteAtlas& atlas, const Coat& coat, const std::string& name, bool floppy) {
  Pic pic(0.3f, 0.3f, kPpu);
  ArtCanvas& c = pic.canvas;
  const float ow = pic.Outline(pic.H * 2);
  if (floppy) {
    const Shape ear = RoundBox(pic.P(0.5f, 0.5f), {pic.W * 0.3f, pic.H * 0.46f}, pic.W * 0.28f, 12);
    c.Blob(ear, {coat.marking, palette::kOutline, ow, 0});
    // Pivots count up from the bottom, while P's v counts down: this one is near the top, where a
    // floppy ear hangs, and the upright ear's is near its base.
    atlas.Add(pic.Finish(name, {0.5f, 0.9f}));
    return;
  }
  const Shape ear = EarShape(pic.P(0.5f, 0.98f), pic.W * 0.9f, pic.H * 0.92f, 0);
  const Shape inner = c.Blob(ear, {PointColor(coat), palette::kOutline, ow, 0});
  c.Paint(Intersect(EarShape(pic.P(0.5f, 1.05f), pic.W * 0.55f, pic.H * 0.6f, 0), inner), kInnerEar);
  atlas.Add(pic.Finish(name, {0.5f, 0.05f}));
}

// The mouth: a small "w", or a frown for enemies.
void Mouth(ArtCanvas& c, glm::vec2 at, float size, bool frown, float stroke) {
  if (frown) {
    // With y down, 270 degrees points up, so this is the top of a circle centred below the mouth,
    // and its ends turn down.
    c.Paint(Arc({at.x, at.y + size * 0.9f}, size * 0.8f, 225, 315, stroke), palette::kOutline);
    return;
  }
  // Two lower arcs, through 90 degrees, whose circles touch at the middle of the mouth; the
  // stroke's width closes the small gap between their ends.
  c.Paint(Arc({at.x - size * 0.45f, at.y}, size * 0.45f, 20, 160, stroke), palette::kOutline);
  c.Paint(Arc({at.x + size * 0.45f, at.y}, size * 0.45f, 20, 160, stroke), palette::kOutline);
}

void Nose(ArtCanvas& c, glm::vec2 at, float size) {
  const float r = size * 0.25f;
  c.Paint(Grow(Polygon({{at.x - size / 2 + r, at.y - size * 0.3f + r * 0.5f},
                        {at.x + size / 2 - r, at.y - size * 0.3f + r * 0.5f},
                        {at.x, at.y + size * 0.35f - r}}),
               r),
          palette::kPink);
}

}  // namespace

SpriteSource CatHeadPicture(const Coat& coat, const std::string& name, float w, float h, float ppu) {
  Pic pic(w, h, ppu);
  ArtCanvas& c = pic.canvas;
  const float ow = pic.Outline(pic.H);
  const glm::vec2 centre = pic.P(0.5f, 0.6f);
  const glm::vec2 radii{pic.W * 0.47f, pic.H * 0.37f};
  // Kept apart from the head because it is used twice: joined to the face so that one outline runs
  // round both, then to tint the ears inside the fill. The lean tips the ears outwards.
  const Shape ears = Union(EarShape(pic.P(0.24f, 0.42f), pic.W * 0.36f, pic.H * 0.4f, -pic.W * 0.05f),
                           EarShape(pic.P(0.76f, 0.42f), pic.W * 0.36f, pic.H * 0.4f, pic.W * 0.05f));
  const Shape head = Union(Ellipse(centre, radii), ears);
  c.Blob(head, {coat.base, palette::kOutline, ow, pic.H * 0.1f}, [&](const Shape& inner) {
    c.Paint(Intersect(ears, inner), PointColor(coat));
    c.Paint(Intersect(Union(EarShape(pic.P(0.25f, 0.36f), pic.W * 0.18f, pic.H * 0.2f, -pic.W * 0.03f),
                            EarShape(pic.P(0.75f, 0.36f), pic.W * 0.18f, pic.H * 0.2f, pic.W * 0.03f)),
                      inner),
            kInnerEar);
    switch (coat.pattern) {
      case CoatPattern::Tabby:
        // The middle stripe is 0.03 longer. The test for it is an exact comparison, which holds
        // because both sides are the same literal; a computed u could miss it.
        for (float u : {0.42f, 0.5f, 0.58f})
          c.Paint(
              Intersect(Capsule(pic.P(u, 0.2f), pic.P(u, 0.33f + (u == 0.5f ? 0.03f : 0.f)), pic.W * 0.025f), inner),
              coat.marking);
        break;
      case CoatPattern::Patches:
        c.Paint(Intersect(Ellipse(pic.P(0.2f, 0.4f), {pic.W * 0.25f, pic.H * 0.25f}), inner), coat.marking);
        c.Paint(Intersect(Ellipse(pic.P(0.82f, 0.35f), {pic.W * 0.18f, pic.H * 0.2f}), inner), coat.second);
        break;
      case CoatPattern::Points:
        // The mask is a quarter lighter than the ears, and the muzzle below lighter again, so that
        // the three stay apart.
        c.Paint(Intersect(Ellipse(pic.P(0.5f, 0.72f), {pic.W * 0.28f, pic.H * 0.2f}), inner),
                Lighten(coat.marking, 0.25f));
        break;
      case CoatPattern::Plain: break;
    }
    // Muzzle, cheeks, nose and mouth. The eyes are sprites of their own, set on by the face.
    const Color muzzle = coat.pattern == CoatPattern::Points ? Lighten(coat.marking, 0.35f) : coat.belly;
    c.Paint(Union(Ellipse(pic.P(0.42f, 0.8f), {pic.W * 0.12f, pic.H * 0.09f}),
                  Ellipse(pic.P(0.58f, 0.8f), {pic.W * 0.12f, pic.H * 0.09f})),
            muzzle);
    c.Paint(Ellipse(pic.P(0.2f, 0.76f), {pic.W * 0.08f, pic.H * 0.045f}), kBlush);
    c.Paint(Ellipse(pic.P(0.8f, 0.76f), {pic.W * 0.08f, pic.H * 0.045f}), kBlush);
  });
  Nose(c, pic.P(0.5f, 0.75f), pic.W * 0.085f);
  // The lower limit keeps the mouth of small heads visible: a kitten's head is about 38 pixels
  // high, its outline about 2.3, and 0.22 of that would be half a pixel.
  Mouth(c, pic.P(0.5f, 0.79f), pic.W * 0.06f, coat.frown, std::max(0.9f, ow * 0.22f));
  // The pivot's 0.4 from the bottom is the same point as `centre`, at v = 0.6, on which the eyes
  // are placed.
  return pic.Finish(name, {0.5f, 0.4f});
}

SpriteSource CatFacePicture(const Coat& coat, const std::string& name, float ppu) {
  constexpr float kHeadW = 0.8f, kHeadH = 0.9f;
  SpriteSource head = CatHeadPicture(coat, name, kHeadW, kHeadH, ppu);
  // Without pixels there is nothing to compose, and the head already has the size and pivot the
  // finished face will have.
  if (head.image.empty()) return head;  // laid out only
  Pic pic(kHeadW, kHeadH, ppu);
  pic.canvas.Place(head.image, 0, 0);
  // The eyes sit where the face sets them: 0.17 units either side of its centre, 0.02 above.
  const SpriteSource eye = EyePicture("open", ppu);
  const glm::vec2 face = pic.P(0.5f, 0.6f);
  // Half the whole eye picture, margin included, so that subtracting it puts the eye's middle on
  // the target point.
  const float half = static_cast<float>(eye.image.width()) / 2;
  for (float side : {-1.f, 1.f}) {
    // Place takes whole pixels, so the two eyes are rounded separately. At 320 pixels per unit the
    // face's centre is x = 130 and the offset 54.4; with an eye picture 68 wide the corners are
    // 41.6 and 150.4, rounded to 42 and 150.
    const glm::vec2 at{face.x + side * 0.17f * ppu - half, face.y - 0.02f * ppu - half};
    pic.canvas.Place(eye.image, static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)), side < 0);
  }
  return pic.Finish(name, head.pivot);
}

namespace {

void CatHead(SpriteAtlas& atlas, const Coat& coat, const std::string& name, float w, float h) {
  atlas.Add(CatHeadPicture(coat, name, w, h, kPpu));
}

void DogHead(SpriteAtlas& atlas, const Coat& coat) {
  Pic pic(0.85f, 0.8f, kPpu);
  ArtCanvas& c = pic.canvas;
  const float ow = pic.Outline(pic.H);
  const Shape head = Union(Ellipse(pic.P(0.5f, 0.5f), {pic.W * 0.4f, pic.H * 0.42f}),
                           Ellipse(pic.P(0.5f, 0.78f), {pic.W * 0.26f, pic.H * 0.18f}));
  c.Blob(head, {coat.base, palette::kOutline, ow, pic.H * 0.1f}, [&](const Shape& inner) {
    c.Paint(Intersect(Ellipse(pic.P(0.5f, 0.8f), {pic.W * 0.22f, pic.H * 0.15f}), inner), coat.belly);
    c.Paint(Intersect(Ellipse(pic.P(0.3f, 0.3f), {pic.W * 0.14f, pic.H * 0.12f}), inner), coat.marking);
  });
  // Floppy ears hang over the sides.
  for (float side : {-1.f, 1.f}) {
    // The ears are blobs of their own, drawn later, so their outlines cross the head. The tilt
    // changes sign with the side, and swings both lower ends outwards.
    const Shape ear =
        RoundBox(pic.P(0.5f + side * 0.4f, 0.42f), {pic.W * 0.09f, pic.H * 0.22f}, pic.W * 0.09f, side * -14.f);
    c.Blob(ear, {coat.marking, palette::kOutline, ow, 0});
  }
  // A wide, rounded nose low on the snout (the eyes are sprites of their own, above it).
  const float nr = pic.W * 0.03f;
  c.Paint(Grow(Polygon({pic.P(0.42f, 0.7f), pic.P(0.58f, 0.7f), pic.P(0.5f, 0.77f)}), nr), palette::kOutline);
  c.Paint(Ellipse(pic.P(0.47f, 0.69f), {pic.W * 0.025f, pic.H * 0.012f}), palette::kWhite.WithAlpha(0.7f));
  Mouth(c, pic.P(0.5f, 0.81f), pic.W * 0.06f, false, std::max(0.9f, ow * 0.22f));
  c.Paint(Ellipse(pic.P(0.5f, 0.9f), {pic.W * 0.05f, pic.H * 0.05f}), palette::kPink);  // tongue
  atlas.Add(pic.Finish("dog_head", {0.5f, 0.4f}));
}

// A leg hanging from its top: a capsule with a paw at the bottom.
void Leg(SpriteAtlas& atlas, const Coat& coat, const std::string& name, float w, float h) {
  Pic pic(w, h, kPpu);
  ArtCanvas& c = pic.canvas;
  const float ow = pic.Outline(pic.W * 1.6f);
  // X(0.5) / H turns half the width into a share of the height, so the round top keeps its
  // distance from the edge whatever the leg's proportions: for 0.16 × 0.4 units it is v = 0.2.
  const Shape leg = Union(Capsule(pic.P(0.5f, pic.X(0.5f) / pic.H), pic.P(0.5f, 0.75f), pic.W * 0.36f),
                          Ellipse(pic.P(0.5f, 0.86f), {pic.W * 0.48f, pic.H * 0.13f}));
  c.Blob(leg, {coat.base, palette::kOutline, ow, 0}, [&](const Shape& inner) {
    c.Paint(Intersect(RoundBox(pic.P(0.5f, 0.92f), {pic.W, pic.H * 0.16f}, 0), inner),
            coat.pattern == CoatPattern::Points ? coat.marking : coat.belly);
  });
  atlas.Add(pic.Finish(name, {0.5f, 0.95f}));
}

// The hind leg: a round haunch with a foot, pivot at the hip.
void BackLeg(SpriteAtlas& atlas, const Coat& coat, const std::string& name, float size) {
  Pic pic(size, size, kPpu);
  ArtCanvas& c = pic.canvas;
  const float ow = pic.Outline(pic.H);
  const Shape leg = Union(Ellipse(pic.P(0.45f, 0.42f), {pic.W * 0.38f, pic.H * 0.38f}),
                          Ellipse(pic.P(0.62f, 0.86f), {pic.W * 0.3f, pic.H * 0.12f}));
  c.Blob(leg, {coat.base, palette::kOutline, ow, pic.H * 0.1f}, [&](const Shape& inner) {
    c.Paint(Intersect(Ellipse(pic.P(0.62f, 0.9f), {pic.W * 0.3f, pic.H * 0.1f}), inner),
            coat.pattern == CoatPattern::Points ? coat.marking : coat.belly);
  });
  atlas.Add(pic.Finish(name, {0.45f, 0.58f}));
}

void Tail(SpriteAtlas& atlas, const Coat& coat, const std::string& name, float w, float h) {
  Pic pic(w, h, kPpu);
  ArtCanvas& c = pic.canvas;
  const float r = pic.H * 0.09f;
  std::vector<glm::vec2> curve;
  // Seventeen points on a curve that leaves the root nearly flat and steepens: v falls from 0.85
  // to 0.25 with the square of t.
  for (int i = 0; i <= 16; ++i) {
    const float t = static_cast<float>(i) / 16.f;
    curve.push_back(pic.P(0.08f + 0.72f * t, 0.85f - 0.6f * t * t));
  }
  // The points are copied, not moved, because the last one is needed again for the coloured tip.
  const Shape tail = Stroke(curve, r);
  c.Blob(tail, {coat.base, palette::kOutline, pic.Outline(r * 2 / 0.4f), 0}, [&](const Shape& inner) {
    if (coat.pattern == CoatPattern::Tabby)
      for (float u : {0.35f, 0.55f, 0.72f})
        c.Paint(Intersect(RoundBox(pic.P(u, 0.5f), {pic.W * 0.03f, pic.H}, 0, 25), inner), coat.marking);
    if (coat.pattern == CoatPattern::Points || coat.pattern == CoatPattern::Patches)
      c.Paint(Intersect(Circle(curve.back(), r * 2.2f), inner),
              coat.pattern == CoatPattern::Points ? coat.marking : coat.second);
  });
  atlas.Add(pic.Finish(name, {0.08f, 0.15f}));
}

// --- kittens ------------------------------------------------------------------------------

void KittyBody(SpriteAtlas& atlas, const Coat& coat) {
  Pic pic(0.34f, 0.22f, kPpu);
  ArtCanvas& c = pic.canvas;
  const Shape body = RoundBox(pic.P(0.5f, 0.52f), {pic.W * 0.48f, pic.H * 0.44f}, pic.H * 0.44f);
  c.Blob(body, {coat.base, palette::kOutline, pic.Outline(pic.H * 1.8f), pic.H * 0.14f}, [&](const Shape& inner) {
    // The kitten's body has no borders and is drawn in one piece, so the period need not match a
    // tile: at 0.34 of the width it gives about three stripes.
    CoatMarkings(c, coat, inner, pic.H * 1.4f, pic.W * 0.34f, Pic::kMargin);
    c.Paint(Intersect(inner, RoundBox(pic.P(0.5f, 1.08f), {pic.W, pic.H * 0.3f}, 0)), coat.belly);
  });
  atlas.Add(pic.Finish("kitty_body_" + coat.id));
}

void KittyHead(SpriteAtlas& atlas, const Coat& coat) { CatHead(atlas, coat, "kitty_head_" + coat.id, 0.3f, 0.3f); }

}  // namespace

// --- eyes ---------------------------------------------------------------------------------

SpriteSource EyePicture(const std::string& look, float ppu) {
  Pic pic(0.2f, 0.2f, ppu);
  ArtCanvas& c = pic.canvas;
  const Color ink = palette::kOutline;
  const float line = pic.W * 0.09f;
  const glm::vec2 mid = pic.P(0.5f, 0.55f);
  // The glints scale with the pupil, the large one up and to the right, the small one down and to
  // the left. A mirrored eye has them the other way round.
  auto pupil = [&](glm::vec2 at, glm::vec2 radii) {
    c.Paint(Ellipse(at, radii), ink);
    c.Paint(Circle({at.x + radii.x * 0.3f, at.y - radii.y * 0.4f}, radii.x * 0.38f), palette::kWhite);
    c.Paint(Circle({at.x - radii.x * 0.35f, at.y + radii.y * 0.35f}, radii.x * 0.16f), palette::kWhite);
  };
  if (look == "open") {
    pupil(mid, {pic.W * 0.26f, pic.H * 0.33f});
  } else if (look == "sleep") {  // closed, curving down, with a lash
    c.Paint(Arc({mid.x, mid.y - pic.H * 0.18f}, pic.W * 0.3f, 25, 155, line), ink);
  } else if (look == "close") {  // happy arcs
    c.Paint(Arc({mid.x, mid.y + pic.H * 0.12f}, pic.W * 0.3f, 200, 340, line), ink);
  } else if (look == "wink") {
    c.Paint(Arc({mid.x, mid.y + pic.H * 0.12f}, pic.W * 0.28f, 195, 345, line), ink);
    // A lash at the outer corner, which is on the right because the picture is of the right eye.
    c.Paint(Capsule(pic.P(0.8f, 0.5f), pic.P(0.92f, 0.42f), line * 0.7f), ink);
  } else if (look == "limit") {  // squeezed: ">"
    c.Paint(Stroke({pic.P(0.25f, 0.3f), pic.P(0.72f, 0.55f), pic.P(0.25f, 0.8f)}, line), ink);
  } else if (look == "scornful") {  // half-lidded, brow down
    const glm::vec2 at = pic.P(0.5f, 0.62f);
    // The box starts at 0.85 − 0.25 = 0.6 and cuts the pupil off flat; the lid line at 0.58 then
    // covers the cut, so it must be painted after.
    c.Paint(
        Intersect(Ellipse(at, {pic.W * 0.26f, pic.H * 0.28f}), RoundBox(pic.P(0.5f, 0.85f), {pic.W, pic.H * 0.25f}, 0)),
        ink);
    c.Paint(Circle(pic.P(0.58f, 0.67f), pic.W * 0.06f), palette::kWhite);
    c.Paint(Capsule(pic.P(0.2f, 0.58f), pic.P(0.82f, 0.58f), line * 0.8f), ink);
    c.Paint(Capsule(pic.P(0.15f, 0.2f), pic.P(0.85f, 0.36f), line * 0.8f), ink);
  } else if (look == "determination") {  // narrowed, brow angled
    const glm::vec2 at = pic.P(0.5f, 0.64f);
    c.Paint(Intersect(Ellipse(at, {pic.W * 0.26f, pic.H * 0.22f}),
                      Polygon({pic.P(0, 0.5f), pic.P(1, 0.62f), pic.P(1, 1), pic.P(0, 1)})),
            ink);
    c.Paint(Circle(pic.P(0.58f, 0.7f), pic.W * 0.06f), palette::kWhite);
    c.Paint(Capsule(pic.P(0.15f, 0.16f), pic.P(0.85f, 0.4f), line), ink);
  }
  // A look that matches no branch gives a blank picture of the usual size under its own name.
  return pic.Finish("eye_" + look);
}

void CharacterRecipes(std::vector<Recipe>& out) {
  for (const Coat& coat : CatCoats()) {
    // Recipes run later, so they hold a pointer to the coat, not a copy: the vector must outlive
    // them and must not be resized in between.
    const Coat* c = &coat;
    out.push_back([c](SpriteAtlas& atlas) { Body(atlas, *c, "cat_body_" + c->id); });
    out.push_back([c](SpriteAtlas& atlas) { CatHead(atlas, *c, "cat_head_" + c->id, 0.8f, 0.9f); });
    // The face as an icon (skin tiles, the splash), sharp at about 290 pixels high.
    out.push_back([c](SpriteAtlas& atlas) { atlas.Add(CatFacePicture(*c, "cat_face_" + c->id, kIconPpu)); });
    out.push_back([c](SpriteAtlas& atlas) { Ear(atlas, *c, "cat_ear_" + c->id, false); });
    out.push_back([c](SpriteAtlas& atlas) { Leg(atlas, *c, "cat_leg_front_" + c->id, 0.16f, 0.4f); });
    out.push_back([c](SpriteAtlas& atlas) { BackLeg(atlas, *c, "cat_leg_back_" + c->id, 0.34f); });
    out.push_back([c](SpriteAtlas& atlas) { Tail(atlas, *c, "cat_tail_" + c->id, 0.5f, 0.5f); });
  }
  out.push_back([](SpriteAtlas& atlas) { Body(atlas, DogCoat(), "dog_body"); });
  out.push_back([](SpriteAtlas& atlas) { DogHead(atlas, DogCoat()); });
  out.push_back([](SpriteAtlas& atlas) { Ear(atlas, DogCoat(), "dog_ear", true); });
  out.push_back([](SpriteAtlas& atlas) { Leg(atlas, DogCoat(), "dog_leg_front", 0.17f, 0.4f); });
  out.push_back([](SpriteAtlas& atlas) { BackLeg(atlas, DogCoat(), "dog_leg_back", 0.36f); });
  out.push_back([](SpriteAtlas& atlas) { Tail(atlas, DogCoat(), "dog_tail", 0.4f, 0.4f); });
  for (const Coat& coat : KittyCoats()) {
    const Coat* c = &coat;
    out.push_back([c](SpriteAtlas& atlas) { KittyBody(atlas, *c); });
    out.push_back([c](SpriteAtlas& atlas) { KittyHead(atlas, *c); });
    out.push_back([c](SpriteAtlas& atlas) { Leg(atlas, *c, "kitty_leg_" + c->id, 0.07f, 0.13f); });
    out.push_back([c](SpriteAtlas& atlas) { Tail(atlas, *c, "kitty_tail_" + c->id, 0.2f, 0.2f); });
  }
  for (const char* look : {"sleep", "close", "open", "limit", "scornful", "determination", "wink"})
    out.push_back([look](SpriteAtlas& atlas) { atlas.Add(EyePicture(look, kEyePpu)); });
}

}  // namespace engine::art
