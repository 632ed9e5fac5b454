/*
 * Draws the level and the editor's marks over it, and measures objects for the selection box and
 * for fitting the view. The kinds table issues its drawing calls to a "picture": WorldPicture
 * turns them into painter calls in pixels, while BoundsPicture takes the same calls and only
 * widens a rectangle. A picture must therefore offer Slab, Box, Circle, Capsule and Star with
 * matching arguments. EditorView::Draw asks its callbacks for the level, grid and selection on
 * each call, so it keeps no copy of them.
 */
#include "src/editor/EditorView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "src/editor/EditorHandles.h"
#include "src/play/level/LevelKinds.h"
#include "src/scenes/WorldScenery.h"

namespace ZEB::editor {
namespace {

using engine::Color;

// Text that FromHex cannot read gives white instead of an error.
Color Hex(const char* hex) { return Color::FromHex(hex).value_or(Color::White()); }

const Color kOutline = Hex("#3b2f2f");
const Color kSelection = Hex("#ffd34d");
const Color kGridLine{1, 1, 1, 0.16f};
const Color kGridAxis{1, 1, 1, 0.35f};

// The kinds' drawing calls (LevelKinds.h) made in the world through the renderer's transform.
struct WorldPicture {
  engine::Painter& p;
  glm::mat3 m;
  float scale;  // pixels per world unit
  Color body, rim;

  // The third component of 1 makes the matrix's translation apply, so this is for points and not
  // for directions.
  glm::vec2 P(glm::vec2 w) const {
    const glm::vec3 v = m * glm::vec3(w, 1);
    return {v.x, v.y};
  }
  void Slab(glm::vec2 a, glm::vec2 b, float thickness) {
    const glm::vec2 along = b - a;
    const float length = glm::length(along);
    // Two equal ends have no direction, and the division below would be by zero.
    if (length <= 0) return;
    // The body hangs to the right of the way from a to b. For a = (0,0), b = (2,0) and thickness
    // 0.5 this gives (0,-0.5), straight down, so a surface runs from left to right.
    const glm::vec2 down = glm::vec2{along.y, -along.x} / length * thickness;
    const std::array<glm::vec2, 4> corners{P(a), P(b), P(b + down), P(a + down)};
    p.FillConvexPolygon(corners, body);
    p.StrokePolyline(corners, 2, kOutline, true);
    p.DrawLine(P(a), P(b), std::max(3.f, scale * 0.08f), rim);
  }
  void Box(glm::vec2 centre, glm::vec2 half, const char* hex) {
    const glm::vec2 c = P(centre);
    // The world's y points up and the pixels' y down, but the box is symmetric about its centre,
    // so taking off the scaled half size gives the top left corner either way.
    const engine::RectF r{c.x - half.x * scale, c.y - half.y * scale, half.x * 2 * scale, half.y * 2 * scale};
    p.FillRoundedRect(r, scale * 0.06f, Hex(hex));
    p.StrokeRoundedRect(r, scale * 0.06f, 2, kOutline);
  }
  void Circle(glm::vec2 centre, float radius, const char* hex) {
    p.FillCircle(P(centre), radius * scale, Hex(hex));
    p.StrokeCircle(P(centre), radius * scale, 2, kOutline);
  }
  void Capsule(glm::vec2 a, glm::vec2 b, float radius, const char* hex) {
    const Color c = Hex(hex);
    // The outline is a wider capsule drawn first: 4 pixels more in width and 2 more in each radius
    // leave a 2 pixel edge once the body covers it.
    p.DrawLine(P(a), P(b), radius * 2 * scale + 4, kOutline);
    p.FillCircle(P(a), radius * scale + 2, kOutline);
    p.FillCircle(P(b), radius * scale + 2, kOutline);
    p.DrawLine(P(a), P(b), radius * 2 * scale, c);
    p.FillCircle(P(a), radius * scale, c);
    p.FillCircle(P(b), radius * scale, c);
  }
  void Star(glm::vec2 centre, float radius, const char* hex) {
    std::array<glm::vec2, 10> points;
    for (int i = 0; i < 10; ++i) {
      // Starts at the top (90 degrees) and turns 36 degrees a point. Even points are the tips at
      // the full radius, odd ones the notches at 0.44 of it.
      const float a = 3.14159265f / 2 + static_cast<float>(i) * 3.14159265f / 5;
      const float r = (i % 2 ? radius * 0.44f : radius);
      points[static_cast<std::size_t>(i)] = P(centre + glm::vec2{std::cos(a), std::sin(a)} * r);
    }
    // A star is not convex: its five points and its middle, each drawn on its own.
    for (int i = 0; i < 10; i += 2) {
      // A tip and the notches on both sides of it: tip 0 takes points 1 and 9, tip 8 takes 9 and
      // 7. Adding 9 modulo 10 steps back by one without going negative.
      const std::array<glm::vec2, 3> tip{points[static_cast<std::size_t>(i)],
                                         points[static_cast<std::size_t>((i + 1) % 10)],
                                         points[static_cast<std::size_t>((i + 9) % 10)]};
      p.FillConvexPolygon(tip, Hex(hex));
    }
    const std::array<glm::vec2, 5> middle{points[1], points[3], points[5], points[7], points[9]};
    p.FillConvexPolygon(middle, Hex(hex));
    p.StrokePolyline(points, 2, kOutline, true);
  }
};

// The same calls, gathering the rectangle they cover.
struct BoundsPicture {
  // Starts inside out, so the first Add sets all four sides. If nothing is drawn x1 stays below
  // x0, which ObjectBounds reads as empty. The other three derive from x0, so it must be declared
  // first.
  float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  void Add(glm::vec2 a, glm::vec2 b) {
    x0 = std::min({x0, a.x, b.x});
    y0 = std::min({y0, a.y, b.y});
    x1 = std::max({x1, a.x, b.x});
    y1 = std::max({y1, a.y, b.y});
  }
  void Slab(glm::vec2 a, glm::vec2 b, float thickness) {
    Add(a, b);
    Add(a - glm::vec2{0, thickness}, b - glm::vec2{0, thickness});
  }
  void Box(glm::vec2 c, glm::vec2 half, const char*) { Add(c - half, c + half); }
  void Circle(glm::vec2 c, float r, const char*) { Add(c - glm::vec2{r, r}, c + glm::vec2{r, r}); }
  void Capsule(glm::vec2 a, glm::vec2 b, float r, const char*) {
    Add(a - glm::vec2{r, r}, a + glm::vec2{r, r});
    Add(b - glm::vec2{r, r}, b + glm::vec2{r, r});
  }
  void Star(glm::vec2 c, float r, const char* hex) { Circle(c, r, hex); }
};

// Finds the kind by its name and draws that single object. An index outside the list, as a
// selection may hold after a removal, draws nothing.
template <class Picture>
void DrawObject(const LevelFile& level, const ObjectRef& ref, Picture& picture) {
  level_kinds::ForEach([&](auto kindOf) {
    using K = decltype(kindOf);
    // Kinds that are settings are skipped at compile time, so the list access below is built only
    // for kinds that have a list.
    if constexpr (level_kinds::IsList<K>)
      if (ref.kind == K::kName && ref.index >= 0 && ref.index < static_cast<int>(K::List(level).size()))
        K::Draw(K::List(level)[static_cast<std::size_t>(ref.index)], picture);
  });
}

}  // namespace

engine::RectF ObjectBounds(const LevelFile& level, const ObjectRef& ref) {
  BoundsPicture bounds;
  DrawObject(level, ref, bounds);
  if (bounds.x1 < bounds.x0) return {};
  return {bounds.x0, bounds.y0, bounds.x1 - bounds.x0, bounds.y1 - bounds.y0};
}

// A fixed square round the origin, from -2 to 2 times kExtent on both axes, whatever the level
// holds.
engine::RectF EditorView::LocalBounds() const {
  return {-LevelFile::kExtent * 2, -LevelFile::kExtent * 2, LevelFile::kExtent * 4, LevelFile::kExtent * 4};
}

void EditorView::Draw(engine::Painter& painter, const glm::mat3& localToPixels, const engine::DrawContext&) {
  const LevelFile* shown = level ? level() : nullptr;
  if (!shown) return;
  // The length of the matrix's first column is the pixels that one world unit covers. Radii use
  // this one number, which assumes the same scale on both axes.
  const float scale = glm::length(glm::vec2(localToPixels[0]));
  WorldPicture picture{painter, localToPixels, scale, WorldFloorBody(world), WorldFloorRim(world)};

  // The grid: a line every half unit over what the screen shows, the axes brighter.
  const glm::ivec2 size = painter.TargetSize();
  const glm::mat3 toWorld = glm::inverse(localToPixels);
  // Pixel y grows downwards, so the bottom left pixel gives the lowest world x and y, and the top
  // right one the highest.
  const glm::vec3 lo = toWorld * glm::vec3(0, static_cast<float>(size.y), 1);
  const glm::vec3 hi = toWorld * glm::vec3(static_cast<float>(size.x), 0, 1);
  if (grid && grid()) {
    const float step = 0.5f;
    // Begins on the multiple of the step at or left of the edge: from -1.3 the first line is at
    // -1.5. The lines thus stay put in the world while the view moves. The axis is found with a
    // small tolerance.
    for (float x = std::floor(lo.x / step) * step; x <= hi.x; x += step)
      painter.DrawLine(picture.P({x, lo.y}), picture.P({x, hi.y}), 1, std::abs(x) < 1e-3f ? kGridAxis : kGridLine);
    for (float y = std::floor(lo.y / step) * step; y <= hi.y; y += step)
      painter.DrawLine(picture.P({lo.x, y}), picture.P({hi.x, y}), 1, std::abs(y) < 1e-3f ? kGridAxis : kGridLine);
  }
  // What a phone held upright shows of the level around its camera.
  const glm::vec2 cam{shown->camera.x, shown->camera.y};
  // Half of a 1242 by 2208 upright screen that is 10 units high: 2.8125 across and 5 up.
  const glm::vec2 half{5.f * 1242.f / 2208.f, 5.f};
  const std::array<glm::vec2, 4> frame{picture.P(cam + glm::vec2{-half.x, half.y}), picture.P(cam + half),
                                       picture.P(cam + glm::vec2{half.x, -half.y}), picture.P(cam - half)};
  painter.StrokePolyline(frame, 2, Color{1, 1, 1, 0.6f}, true);
  // The kill zone: everything below its line.
  painter.FillRect({0, picture.P({0, shown->killZoneTop}).y, static_cast<float>(size.x), static_cast<float>(size.y)},
                   Color{0.63f, 0.12f, 0.13f, 0.18f});
  painter.DrawLine(picture.P({lo.x, shown->killZoneTop}), picture.P({hi.x, shown->killZoneTop}), 2,
                   Color{0.63f, 0.12f, 0.13f, 0.7f});
  // The tutorial hand's drag.
  if (shown->showTutorialHand && shown->tutorialHand) {
    const glm::vec2 from{shown->tutorialHand->x, shown->tutorialHand->y};
    // Without an end point the hand is shown dragging 2.4 units to the right, so from (1,0) to
    // (3.4,0).
    const glm::vec2 to = shown->tutorialHandTo ? glm::vec2{shown->tutorialHandTo->x, shown->tutorialHandTo->y}
                                               : from + glm::vec2{2.4f, 0};
    painter.DrawLine(picture.P(from), picture.P(to), 3, Color{1, 1, 1, 0.8f});
    painter.FillCircle(picture.P(from), scale * 0.15f, Color{1, 1, 1, 0.9f});
  }

  // Drawn after the grid, frame and kill zone so that the pieces cover them, and before the
  // selection so that its box and handles stay on top.
  level_kinds::DrawLevel(*shown, picture);

  const std::optional<ObjectRef> selected = selection ? selection() : std::nullopt;
  if (!selected) return;
  // A setting such as the camera has an empty rectangle: it gets no box, but its handles are still
  // drawn below.
  if (const engine::RectF b = ObjectBounds(*shown, *selected); b.w > 0 || b.h > 0) {
    const float pad = 0.08f;
    const std::array<glm::vec2, 4> box{picture.P({b.x - pad, b.yMax() + pad}),
                                       picture.P({b.xMax() + pad, b.yMax() + pad}),
                                       picture.P({b.xMax() + pad, b.y - pad}), picture.P({b.x - pad, b.y - pad})};
    painter.StrokePolyline(box, 3, kSelection, true);
  }
  for (const Handle& h : Handles(*shown, *selected)) {
    painter.FillCircle(picture.P(h.at), scale * 0.14f, kSelection);
    painter.StrokeCircle(picture.P(h.at), scale * 0.14f, 2, kOutline);
  }
}

}  // namespace ZEB::editor
