// Button icons (white with the house outline, so they read on any button colour) and the
// plain shapes the UI tints: a white square, a rounded panel and a circle.
#include <cmath>

#include "engine/render/art/ArtStyle.h"

namespace engine::art {

namespace {

// Each recipe here builds shapes at fractions of a square picture, paints them on a Pic and adds
// the result to the atlas it is given. Icon picks a drawing by name and joins its parts into one
// shape, which Glyph outlines and fills. A recipe may run first for layout and again for pixels,
// perhaps on a worker thread, so it uses only its own Pic and the atlas passed in.
constexpr float kIconPixels = 128;

// Paints `glyph` white inside a dark outline.
void Glyph(ArtCanvas& c, const Shape& glyph, float outline) {
  // Growing the joined shape puts the outline outside the glyph, with no lines where its parts
  // meet; white goes second, to cover the middle.
  c.Paint(Grow(glyph, outline), palette::kOutline);
  c.Paint(glyph, palette::kWhite);
}

void Icon(SpriteAtlas& atlas, const std::string& name) {
  Pic pic(1, 1, kIconPixels);
  ArtCanvas& c = pic.canvas;
  const float s = pic.W, o = s * 0.05f, line = s * 0.07f;
  auto P = [&](float u, float v) { return pic.P(u, v); };
  if (name == "retry") {
    // A circular arrow: an arc open at the top right, its head pointing along the turn.
    const glm::vec2 centre = P(0.5f, 0.54f);
    const float r = s * 0.27f;
    const float endAngle = 290.f * 3.14159265f / 180.f;
    const glm::vec2 end = centre + r * glm::vec2{std::cos(endAngle), std::sin(endAngle)};
    const glm::vec2 along{-std::sin(endAngle), std::cos(endAngle)};  // the way the arc turns, at its end
    const glm::vec2 across{-along.y, along.x};
    const float head = s * 0.16f;
    Glyph(c,
          Union(Arc(centre, r, 20, 290, line),
                Polygon({end + along * head * 1.1f, end - across * head, end + across * head})),
          o);
  } else if (name == "home") {
    Shape house = Union(Polygon({P(0.5f, 0.14f), P(0.88f, 0.48f), P(0.12f, 0.48f)}),
                        RoundBox(P(0.5f, 0.64f), {s * 0.27f, s * 0.2f}, s * 0.03f));
    Glyph(c, Subtract(house, RoundBox(P(0.5f, 0.74f), {s * 0.07f, s * 0.11f}, s * 0.03f)), o);
  } else if (name == "skin") {  // a cat's head
    Shape head = Union(Ellipse(P(0.5f, 0.6f), {s * 0.34f, s * 0.27f}),
                       Union(Polygon({P(0.2f, 0.48f), P(0.24f, 0.14f), P(0.46f, 0.36f)}),
                             Polygon({P(0.8f, 0.48f), P(0.76f, 0.14f), P(0.54f, 0.36f)})));
    Glyph(c, head, o);
    c.Paint(Circle(P(0.38f, 0.6f), s * 0.045f), palette::kOutline);
    c.Paint(Circle(P(0.62f, 0.6f), s * 0.045f), palette::kOutline);
  } else if (name == "palette") {
    Shape board = Subtract(Ellipse(P(0.5f, 0.52f), {s * 0.4f, s * 0.33f}), Circle(P(0.66f, 0.7f), s * 0.07f));
    Glyph(c, board, o);
    const char* dots[] = {"#e2504c", "#ffd34d", "#5aa0e6", "#7ccf6a"};
    const glm::vec2 at[] = {{0.3f, 0.45f}, {0.45f, 0.33f}, {0.63f, 0.36f}, {0.33f, 0.64f}};
    for (int i = 0; i < 4; ++i) c.Paint(Circle(P(at[i].x, at[i].y), s * 0.065f), Hex(dots[i]));
  } else if (name == "sound_on" || name == "sound_off") {
    Shape speaker = Union(RoundBox(P(0.25f, 0.5f), {s * 0.09f, s * 0.12f}, s * 0.02f),
                          Polygon({P(0.3f, 0.38f), P(0.52f, 0.2f), P(0.52f, 0.8f), P(0.3f, 0.62f)}));
    if (name == "sound_on") {
      speaker = Union(std::move(speaker), Arc(P(0.52f, 0.5f), s * 0.16f, -45, 45, line * 0.8f));
      speaker = Union(std::move(speaker), Arc(P(0.52f, 0.5f), s * 0.3f, -45, 45, line * 0.8f));
    } else {
      speaker = Union(std::move(speaker), Union(Capsule(P(0.64f, 0.38f), P(0.86f, 0.62f), line * 0.8f),
                                                Capsule(P(0.64f, 0.62f), P(0.86f, 0.38f), line * 0.8f)));
    }
    Glyph(c, speaker, o);
  } else if (name == "close") {
    Glyph(c,
          Union(Capsule(P(0.26f, 0.26f), P(0.74f, 0.74f), line * 1.1f),
                Capsule(P(0.26f, 0.74f), P(0.74f, 0.26f), line * 1.1f)),
          o);
  } else if (name == "check") {
    Glyph(c,
          Union(Capsule(P(0.22f, 0.52f), P(0.42f, 0.72f), line * 1.2f),
                Capsule(P(0.42f, 0.72f), P(0.78f, 0.3f), line * 1.2f)),
          o);
  } else if (name == "back") {  // an arrow pointing left
    Glyph(c,
          Union(Capsule(P(0.3f, 0.5f), P(0.78f, 0.5f), line * 1.1f),
                Polygon({P(0.16f, 0.5f), P(0.44f, 0.24f), P(0.44f, 0.76f)})),
          o);
  } else if (name == "lock") {
    Shape lock =
        Union(Arc(P(0.5f, 0.42f), s * 0.17f, 180, 360, line),
              Union(Capsule(P(0.33f, 0.42f), P(0.33f, 0.5f), line), Capsule(P(0.67f, 0.42f), P(0.67f, 0.5f), line)));
    lock = Union(std::move(lock), RoundBox(P(0.5f, 0.66f), {s * 0.26f, s * 0.2f}, s * 0.05f));
    Glyph(c, lock, o);
    c.Paint(Union(Circle(P(0.5f, 0.63f), s * 0.05f), Capsule(P(0.5f, 0.63f), P(0.5f, 0.74f), s * 0.025f)),
            palette::kOutline);
  }
  atlas.Add(pic.Finish("icon_" + name));
}

}  // namespace

void IconRecipes(std::vector<Recipe>& out) {
  for (const char* name :
       {"retry", "home", "skin", "palette", "sound_on", "sound_off", "close", "lock", "check", "back"})
    out.push_back([name](SpriteAtlas& atlas) { Icon(atlas, name); });
  out.push_back([](SpriteAtlas& atlas) {
    // Four white pixels inside a white frame: stretched over a whole screen, its edges sample
    // white too, where the atlas's transparent padding would fade them.
    Image whitePixels = LayoutOnly::active() ? Image() : Image(6, 6, {255, 255, 255, 255});
    SpriteSource white{"ui_white", std::move(whitePixels), {1, 1, 4, 4}, {0.5f, 0.5f}, 100.f, {1, 1, 1, 1}, 6, 6};
    atlas.Add(std::move(white));
  });
  out.push_back([](SpriteAtlas& atlas) {
    Pic pic(1, 1, 96);  // a rounded panel for buttons and windows, sliced at its corners
    pic.canvas.Paint(RoundBox(pic.P(0.5f, 0.5f), {pic.W / 2, pic.H / 2}, 28), palette::kWhite);
    atlas.Add(pic.Finish("ui_round_rect", {0.5f, 0.5f}, {32, 32, 32, 32}));
  });
  out.push_back([](SpriteAtlas& atlas) {
    Pic pic(1, 1, 128);
    pic.canvas.Paint(Circle(pic.P(0.5f, 0.5f), pic.W / 2), palette::kWhite);
    atlas.Add(pic.Finish("ui_circle"));
  });
}

}  // namespace engine::art
