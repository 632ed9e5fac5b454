/*
 * Builds shapes as a bounding box plus a distance closure, and paints them into an image one pixel
 * at a time. Combinators wrap the closures of their arguments in new ones, so a picture is a small
 * tree evaluated at pixel centres when painted. The box limits which pixels are visited, so it
 * must cover whatever the distance calls inside, or the picture is cut off. A per-thread flag,
 * read when a canvas is made, decides whether it gets pixels; without them the painting calls
 * return at once.
 */
#include "engine/render/art/ArtCanvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::art {

namespace {

float Len(glm::vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float Dot(glm::vec2 a, glm::vec2 b) { return a.x * b.x + a.y * b.y; }

RectF BoundsOf(const std::vector<glm::vec2>& pts, float pad) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (glm::vec2 p : pts) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return {x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad};
}

RectF Unite(const RectF& a, const RectF& b) {
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.xMax(), b.xMax()) - x0, std::max(a.yMax(), b.yMax()) - y0};
}

RectF Overlap(const RectF& a, const RectF& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  return {x0, y0, std::max(0.f, std::min(a.xMax(), b.xMax()) - x0), std::max(0.f, std::min(a.yMax(), b.yMax()) - y0)};
}

// Projects p onto the segment and clamps to its ends, which gives strokes their round caps.
// Coincident end points would divide by zero, so they count as a single point.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 pa = p - a, ba = b - a;
  const float bb = Dot(ba, ba);
  const float h = bb > 0 ? std::clamp(Dot(pa, ba) / bb, 0.f, 1.f) : 0.f;
  return Len(pa - ba * h);
}

// Divides by the resulting alpha because pixels are stored unpremultiplied. Over a clear pixel the
// source colour comes out unchanged and just the alpha drops, so edges pick up no dark fringe.
float Channel(float src, float srcA, float dst, float dstA, float outA) {
  return outA > 0 ? (src * srcA + dst * dstA * (1 - srcA)) / outA : 0.f;
}

// Composites `color` at `coverage` (0..1) over the pixel, both with straight alpha.
void Over(Rgba8& px, const Color& color, float coverage) {
  const Color dst = px.ToColor();
  const float sa = color.a * coverage;
  const float outA = sa + dst.a * (1 - sa);
  px = Rgba8::From({Channel(color.r, sa, dst.r, dst.a, outA), Channel(color.g, sa, dst.g, dst.a, outA),
                    Channel(color.b, sa, dst.b, dst.a, outA), outA});
}

}  // namespace

Shape Circle(glm::vec2 c, float r) {
  return {{c.x - r - 1, c.y - r - 1, 2 * r + 2, 2 * r + 2}, [c, r](glm::vec2 p) { return Len(p - c) - r; }};
}

// True distance along the shorter axis, understated along the longer: with radii 40 × 10, a point
// 4 pixels past the long end gives (44 / 40 − 1) × 10 = 1. Both radii must be non-zero.
Shape Ellipse(glm::vec2 c, glm::vec2 radii) {
  const float k = std::min(radii.x, radii.y);
  return {{c.x - radii.x - 1, c.y - radii.y - 1, 2 * radii.x + 2, 2 * radii.y + 2},
          [c, radii, k](glm::vec2 p) { return (Len((p - c) / radii) - 1.f) * k; }};
}

Shape RoundBox(glm::vec2 c, glm::vec2 half, float radius, float angleDegrees) {
  const float a = angleDegrees * std::numbers::pi_v<float> / 180.f;
  const float cs = std::cos(a), sn = std::sin(a);
  radius = std::min(radius, std::min(half.x, half.y));
  const float reach = Len(half) + 1;
  return {{c.x - reach, c.y - reach, 2 * reach, 2 * reach}, [=](glm::vec2 p) {
            const glm::vec2 d = p - c;
            const glm::vec2 local{cs * d.x + sn * d.y, -sn * d.x + cs * d.y};
            // Measured from the corner circle's centre, by symmetry in one quadrant. With half
            // size 10 × 6 and radius 2, the local point (12, 0) gives q = (4, −4), so the distance
            // is 4 + 0 − 2 = 2.
            const glm::vec2 q{std::abs(local.x) - half.x + radius, std::abs(local.y) - half.y + radius};
            const glm::vec2 outside{std::max(q.x, 0.f), std::max(q.y, 0.f)};
            return Len(outside) + std::min(std::max(q.x, q.y), 0.f) - radius;
          }};
}

Shape Capsule(glm::vec2 a, glm::vec2 b, float r) { return Stroke({a, b}, r); }

Shape Polygon(std::vector<glm::vec2> pts) {
  const RectF bounds = BoundsOf(pts, 1);
  return {bounds, [pts = std::move(pts)](glm::vec2 p) {
            float d = 1e9f;
            bool inside = false;
            const std::size_t n = pts.size();
            for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
              d = std::min(d, SegmentDistance(p, pts[j], pts[i]));
              const glm::vec2 a = pts[i], b = pts[j];
              // Even-odd test along a ray towards +x. The strict comparison on both ends counts a
              // shared vertex once and skips horizontal edges, so the division never sees zero.
              if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
            }
            return inside ? -d : d;
          }};
}

Shape Stroke(std::vector<glm::vec2> pts, float halfWidth) {
  const RectF bounds = BoundsOf(pts, halfWidth + 1);
  return {bounds, [pts = std::move(pts), halfWidth](glm::vec2 p) {
            float d = 1e9f;
            for (std::size_t i = 0; i + 1 < pts.size(); ++i) d = std::min(d, SegmentDistance(p, pts[i], pts[i + 1]));
            // One point has no segments, so it is drawn as a disc; an empty list keeps the huge
            // distance and paints nothing.
            if (pts.size() == 1) d = Len(p - pts[0]);
            return d - halfWidth;
          }};
}

Shape Arc(glm::vec2 c, float r, float from, float to, float halfWidth) {
  std::vector<glm::vec2> pts;
  // About one segment per 6 degrees: a 90 degree arc gets 15 segments, and arcs under 42 degrees
  // get 6.
  const int n = std::max(6, static_cast<int>(std::abs(to - from) / 6.f));
  for (int i = 0; i <= n; ++i) {
    const float a =
        (from + (to - from) * static_cast<float>(i) / static_cast<float>(n)) * std::numbers::pi_v<float> / 180.f;
    pts.push_back(c + r * glm::vec2{std::cos(a), std::sin(a)});
  }
  return Stroke(std::move(pts), halfWidth);
}

Shape StarShape(glm::vec2 c, float outer, float inner, int points, float rotation) {
  std::vector<glm::vec2> pts;
  for (int i = 0; i < points * 2; ++i) {
    const float a =
        (rotation + 180.f * static_cast<float>(i) / static_cast<float>(points)) * std::numbers::pi_v<float> / 180.f;
    pts.push_back(c + (i % 2 == 0 ? outer : inner) * glm::vec2{std::cos(a), std::sin(a)});
  }
  return Polygon(std::move(pts));
}

Shape Union(Shape a, Shape b) {
  return {Unite(a.bounds, b.bounds),
          [da = std::move(a.distance), db = std::move(b.distance)](glm::vec2 p) { return std::min(da(p), db(p)); }};
}

Shape Intersect(Shape a, Shape b) {
  return {Overlap(a.bounds, b.bounds),
          [da = std::move(a.distance), db = std::move(b.distance)](glm::vec2 p) { return std::max(da(p), db(p)); }};
}

Shape Subtract(Shape a, Shape b) {
  return {a.bounds,
          [da = std::move(a.distance), db = std::move(b.distance)](glm::vec2 p) { return std::max(da(p), -db(p)); }};
}

// A shrunken shape keeps its old box, which is merely larger than needed. Code that reads the
// bounds of a shrunken fill therefore sees the outer shape's box.
Shape Grow(Shape s, float px) {
  const RectF b{s.bounds.x - std::max(px, 0.f), s.bounds.y - std::max(px, 0.f), s.bounds.w + 2 * std::max(px, 0.f),
                s.bounds.h + 2 * std::max(px, 0.f)};
  return {b, [d = std::move(s.distance), px](glm::vec2 p) { return d(p) - px; }};
}

Shape Offset(Shape s, glm::vec2 by) {
  return {{s.bounds.x + by.x, s.bounds.y + by.y, s.bounds.w, s.bounds.h},
          [d = std::move(s.distance), by](glm::vec2 p) { return d(p - by); }};
}

Shape RepeatX(Shape s, float period, RectF bounds, float phase) {
  return {bounds, [d = std::move(s.distance), period, phase](glm::vec2 p) {
            // floor, unlike truncation, handles points left of the phase: with period 10 and phase
            // 3, x = 1 shifts to −2 and wraps to 8. The neighbours on both sides are tested too,
            // so a copy may spill over its tile's edge.
            const float shifted = p.x - phase;
            const float x = shifted - period * std::floor(shifted / period);  // into [0, period)
            return std::min({d({x, p.y}), d({x - period, p.y}), d({x + period, p.y})});
          }};
}

Shape TopBand(const Shape& s, float depth) { return Subtract(s, Offset(s, {0, depth})); }

Color Lighten(Color c, float k) { return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a}; }
Color Darken(Color c, float k) { return {c.r * (1 - k), c.g * (1 - k), c.b * (1 - k), c.a}; }

namespace {
thread_local bool layoutOnly = false;
}

// Remembers the value it found, so that ending a nested guard leaves the outer one in force.
// Guards must end on their own thread, in reverse order.
LayoutOnly::LayoutOnly() : outer_(layoutOnly) { layoutOnly = true; }
LayoutOnly::~LayoutOnly() { layoutOnly = outer_; }
bool LayoutOnly::active() { return layoutOnly; }

ArtCanvas::ArtCanvas(int width, int height)
    : width_(width), height_(height), image_(layoutOnly ? Image() : Image(width, height)) {}

void ArtCanvas::Paint(const Shape& shape, Color color, float opacity) {
  if (!painting()) return;
  const RectF& b = shape.bounds;
  const int x0 = std::max(0, static_cast<int>(std::floor(b.x))), y0 = std::max(0, static_cast<int>(std::floor(b.y)));
  const int x1 = std::min(width(), static_cast<int>(std::ceil(b.xMax()))),
            y1 = std::min(height(), static_cast<int>(std::ceil(b.yMax())));
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const float d = shape.distance({x + 0.5f, y + 0.5f});
      // The ramp is half a pixel either side of the edge: a centre 0.25 inside gets 0.75, one 0.5
      // or more outside gets nothing.
      const float coverage = std::clamp(0.5f - d, 0.f, 1.f) * opacity;
      if (coverage > 0.f) Over(image_.at(x, y), color, coverage);
    }
  }
}

void ArtCanvas::Glow(glm::vec2 c, float radius, Color color) {
  if (!painting()) return;
  const int x0 = std::max(0, static_cast<int>(c.x - radius)),
            x1 = std::min(width(), static_cast<int>(c.x + radius) + 1);
  const int y0 = std::max(0, static_cast<int>(c.y - radius)),
            y1 = std::min(height(), static_cast<int>(c.y + radius) + 1);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const float t = std::clamp(1.f - Len(glm::vec2{x + 0.5f, y + 0.5f} - c) / radius, 0.f, 1.f);
      if (t <= 0) continue;
      Over(image_.at(x, y), color, t * t);  // soft towards the rim
    }
  }
}

void ArtCanvas::Place(const Image& picture, int left, int top, bool mirrored) {
  if (!painting()) return;
  for (int y = std::max(0, -top); y < picture.height() && top + y < height(); ++y) {
    for (int x = std::max(0, -left); x < picture.width() && left + x < width(); ++x) {
      // Mirroring changes the column read, not the one written, so clipping at the canvas edges
      // stays the same.
      const Rgba8& src = picture.at(mirrored ? picture.width() - 1 - x : x, y);
      if (src.a > 0) Over(image_.at(left + x, top + y), src.ToColor(), 1.f);
    }
  }
}

Shape ArtCanvas::Blob(const Shape& shape, const BlobStyle& style, const std::function<void(const Shape&)>& pattern) {
  Shape inner = shape;
  if (style.outlineWidth > 0) {
    // The whole shape is painted in the outline colour and the fill laid over it, so no gap can
    // show between the two.
    Paint(shape, style.outline);
    inner = Grow(shape, -style.outlineWidth);
  }
  Paint(inner, style.fill);
  // The pattern is not clipped for the callback: it must intersect its own shapes with `inner`. It
  // runs for layout-only canvases as well.
  if (pattern) pattern(inner);
  if (style.bandDepth > 0) Paint(TopBand(inner, style.bandDepth), Color(1, 1, 1, style.bandLighten));
  return inner;
}

}  // namespace engine::art
