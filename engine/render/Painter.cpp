/*
 * Collects shapes, textured quads and raw triangles in one list of vertices and indices, and sends
 * it to the device when the texture changes or the device's state is about to change. Shape calls
 * put their points through the transform, and FillConvexScreen or StrokeScreen then builds the
 * triangles in target pixels, so the soft edge does not grow or shrink with the transform.
 * Vertices are stored already transformed, so a new transform needs no flush. Clip, target and
 * clear act on the device at once, so they flush first. The shape calls share path_ as scratch
 * space, overwritten by each of them.
 */
#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kFringe = 1.f;  // width in pixels of the anti-aliasing edge

// The z part of the 3D cross product. Summed round a polygon it gives twice the signed area,
// positive for a path that runs clockwise on screen (y down).
float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Drops points that repeat the one before (a rounded corner of full radius meets the next one).
void Dedupe(std::vector<glm::vec2>& path, bool closed) {
  // A repeated point makes an edge with no direction and a zero normal. The joint formula would
  // then take half the other normal times 4, pushing the edge out twice as far as it should be.
  auto same = [](glm::vec2 a, glm::vec2 b) { return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f; };
  path.erase(std::unique(path.begin(), path.end(), same), path.end());
  // std::unique compares neighbours only, so the closing pair, last and first, needs its own test.
  if (closed && path.size() > 1 && same(path.front(), path.back())) path.pop_back();
}

// Gives a zero vector for a length near zero instead of dividing by it.
glm::vec2 Normalised(glm::vec2 v) {
  const float len = std::sqrt(v.x * v.x + v.y * v.y);
  return len > 1e-12f ? v / len : glm::vec2{0, 0};
}
}  // namespace

Painter::Painter(RenderDevice& device) : device_(device) {}

// Draws what is still batched, so the device must outlive the painter.
Painter::~Painter() { Flush(); }

// The third component of 1 lets the matrix's translation take part. The result's third component
// is dropped, so the transform must be affine.
glm::vec2 Painter::Apply(glm::vec2 p) const {
  const glm::vec3 r = transform_ * glm::vec3(p, 1.f);
  return {r.x, r.y};
}

// Triangles batched so far belong to the old clip, hence the flush first. Each entry is stored
// already intersected with those below it, so the top one alone is the effective clip and PopClip
// only has to go back to the entry beneath.
void Painter::PushClip(const RectI& rect) {
  Flush();
  clips_.push_back(clips_.empty() ? rect : clips_.back().Intersect(rect));
  device_.SetClipRect(clips_.back());
}

// Does nothing on an empty stack. Popping the last entry passes nullopt, which opens the whole
// target again.
void Painter::PopClip() {
  if (clips_.empty()) return;
  Flush();
  clips_.pop_back();
  device_.SetClipRect(clip());
}

std::optional<RectI> Painter::clip() const {
  if (clips_.empty()) return std::nullopt;
  return clips_.back();
}

// The flush sends pending triangles to the target they were meant for. The clip stack is dropped,
// not saved: going back to the earlier target does not bring its clips back.
void Painter::SetRenderTarget(TextureId target) {
  Flush();
  device_.SetRenderTarget(target);
  clips_.clear();
  device_.SetClipRect(std::nullopt);
}

void Painter::Clear(Color color) {
  Flush();
  device_.Clear(color);
}

// batchTexture_ stays as it was, so drawing can go on with the same texture without another Bind.
void Painter::Flush() {
  if (!indices_.empty()) device_.DrawTriangles(batchTexture_, vertices_, indices_);
  vertices_.clear();
  indices_.clear();
}

void Painter::Bind(TextureId texture) {
  if (texture != batchTexture_) {
    Flush();
    batchTexture_ = texture;
  }
}

// The returned index counts from the start of the batch and is valid only until the next flush.
// Callers therefore Bind first, since Bind may flush, and add vertices after.
int Painter::AddVertex(glm::vec2 screenPos, Color color, glm::vec2 uv) {
  vertices_.push_back({screenPos, color, uv});
  return static_cast<int>(vertices_.size()) - 1;
}

void Painter::AddTriangle(int a, int b, int c) {
  indices_.push_back(a);
  indices_.push_back(b);
  indices_.push_back(c);
}

// The question must come before device_.Use(), which records the new revision and would make it
// answer false.
TextureId Painter::Use(const Texture& texture) {
  if (device_.NeedsUpload(texture)) Flush();
  return device_.Use(texture);
}

void Painter::DrawQuad(TextureId texture, const RectF& uv, const std::array<glm::vec2, 4>& corners, Color tint) {
  if (tint.a <= 0.f) return;
  Bind(texture);
  const int a = AddVertex(Apply(corners[0]), tint, {uv.x, uv.y});
  const int b = AddVertex(Apply(corners[1]), tint, {uv.x + uv.w, uv.y});
  const int c = AddVertex(Apply(corners[2]), tint, {uv.x + uv.w, uv.y + uv.h});
  const int d = AddVertex(Apply(corners[3]), tint, {uv.x, uv.y + uv.h});
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
}

void Painter::DrawTexture(TextureId texture, const RectF& uv, const RectF& dst, Color tint) {
  DrawQuad(texture, uv, {glm::vec2{dst.x, dst.y}, {dst.xMax(), dst.y}, {dst.xMax(), dst.yMax()}, {dst.x, dst.yMax()}},
           tint);
}

void Painter::DrawTexture(const Texture& texture, const RectF& src, const RectF& dst, Color tint, bool flipX,
                          bool flipY) {
  if (texture.width() <= 0 || texture.height() <= 0) return;
  // Turns pixels into 0..1 coordinates. A flip starts at the far edge with a negative size: x 0.25
  // and w 0.5 become x 0.75 and w -0.5, so the left corners sample 0.75 and the right ones 0.25.
  const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
  RectF uv{src.x / tw, src.y / th, src.w / tw, src.h / th};
  if (flipX) uv = {uv.x + uv.w, uv.y, -uv.w, uv.h};
  if (flipY) uv = {uv.x, uv.y + uv.h, uv.w, -uv.h};
  DrawTexture(Use(texture), uv, dst, tint);
}

void Painter::DrawTextureAt(const Texture& texture, const RectF& dst, Color tint) {
  DrawTexture(texture, RectF{0, 0, static_cast<float>(texture.width()), static_cast<float>(texture.height())}, dst,
              tint);
}

void Painter::DrawTriangles(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) {
  Bind(texture);
  // Incoming indices count from 0, so they are shifted past the vertices already batched: with 8
  // there, index 2 becomes 10. Taken after Bind, which may have emptied the batch.
  const int base = static_cast<int>(vertices_.size());
  for (const Vertex& v : vertices) vertices_.push_back({Apply(v.position), v.color, v.uv});
  for (int i : indices) indices_.push_back(base + i);
}

// --- shapes ---------------------------------------------------------------------------

int Painter::Segments(float radiusPixels) const {
  // The root of the determinant is the average scale of the transform: stretching by 2 one way and
  // 8 the other counts as 4.
  const float scale = std::sqrt(std::abs(transform_[0][0] * transform_[1][1] - transform_[0][1] * transform_[1][0]));
  const float r = radiusPixels * scale;
  // About one segment for every 3 pixels of circumference. Radius 100 gives 628.3 / 3, rounded up
  // to 210; radius 5 gives 11, raised to 12.
  return std::clamp(static_cast<int>(std::ceil(2.f * std::numbers::pi_v<float> * r / 3.f)), 12, 256);
}

// Starts at the right and runs clockwise on screen. The point at the full turn is left out because
// it would repeat the first.
void Painter::CirclePath(glm::vec2 center, float radius, std::vector<glm::vec2>& out) const {
  const int n = Segments(radius);
  out.clear();
  for (int i = 0; i < n; ++i) {
    const float t = 2.f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
    out.push_back(Apply(center + radius * glm::vec2{std::cos(t), std::sin(t)}));
  }
}

void Painter::RoundedRectPath(const RectF& r, float radius, std::vector<glm::vec2>& out) const {
  // Larger radii would make the arcs overlap: a 40 by 20 rectangle asked for radius 15 gets 10.
  radius = std::clamp(radius, 0.f, std::min(r.w, r.h) * 0.5f);
  out.clear();
  if (radius <= 0.f) {
    for (glm::vec2 p : {glm::vec2{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}})
      out.push_back(Apply(p));
    return;
  }
  const int quarter = std::max(3, Segments(radius) / 4);
  // The order of the centres matches the start angles below: top right from -90 degrees, then
  // bottom right from 0, bottom left from 90 and top left from 180.
  const glm::vec2 centres[4] = {{r.xMax() - radius, r.y + radius},
                                {r.xMax() - radius, r.yMax() - radius},
                                {r.x + radius, r.yMax() - radius},
                                {r.x + radius, r.y + radius}};
  const float pi = std::numbers::pi_v<float>;
  for (int corner = 0; corner < 4; ++corner) {
    const float start = -pi / 2 + corner * pi / 2;
    // Both ends of each arc are included, and the straight sides come from joining one arc's end
    // to the next one's start. At full radius those two points coincide, so callers run Dedupe
    // afterwards.
    for (int i = 0; i <= quarter; ++i) {
      const float t = start + (pi / 2) * static_cast<float>(i) / static_cast<float>(quarter);
      out.push_back(Apply(centres[corner] + radius * glm::vec2{std::cos(t), std::sin(t)}));
    }
  }
}

// Places two rings of vertices half a fringe inside and outside the outline. A fan fills the inner
// ring, which is why the shape must be convex, and a band between the rings fades to transparent.
// `colors` holds either one colour per point or one for the whole shape, and must not be empty.
void Painter::FillConvexScreen(std::span<const glm::vec2> pts, std::span<const Color> colors) {
  const int n = static_cast<int>(pts.size());
  if (n < 3) return;
  float area = 0;
  for (int i = 0; i < n; ++i) area += Cross(pts[i], pts[(i + 1) % n]);
  if (std::abs(area) < 1e-6f) return;
  // The sign of the area tells the winding, so normals point outwards whichever way the points
  // run.
  const float side = area > 0 ? 1.f : -1.f;
  Bind(kNoTexture);
  const int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < n; ++i) {
    const glm::vec2 prev = pts[(i + n - 1) % n], cur = pts[i], next = pts[(i + 1) % n];
    const glm::vec2 d0 = Normalised(cur - prev), d1 = Normalised(next - cur);
    const glm::vec2 n0 = side * glm::vec2{d0.y, -d0.x}, n1 = side * glm::vec2{d1.y, -d1.x};
    // Dividing the mean normal by its squared length moves both edges by the full offset. For a
    // right angle, (0,-1) and (1,0) average to (0.5,-0.5), squared length 0.5, giving (1,-1). The
    // cap of 4 keeps the spike of a sharp corner within twice the offset.
    glm::vec2 m = (n0 + n1) * 0.5f;
    const float m2 = m.x * m.x + m.y * m.y;
    if (m2 > 1e-6f) m *= std::min(1.f / m2, 4.f);
    const Color c = colors.size() == pts.size() ? colors[i] : colors[0];
    AddVertex(cur - m * (kFringe * 0.5f), c);                 // inner ring: full colour
    AddVertex(cur + m * (kFringe * 0.5f), c.WithAlpha(0.f));  // outer ring: transparent
  }
  // Inner vertices sit at even offsets from base and outer ones at odd offsets, hence the steps of
  // 2.
  for (int i = 2; i < n; ++i) AddTriangle(base, base + 2 * (i - 1), base + 2 * i);
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    const int ii = base + 2 * i, io = ii + 1, ji = base + 2 * j, jo = ji + 1;
    AddTriangle(ii, io, jo);
    AddTriangle(ii, jo, ji);
  }
}

// Lays four vertices across the line at each point: transparent, full, full, transparent. The
// points are already transformed, so thickness is in target pixels and the transform does not
// scale it.
void Painter::StrokeScreen(std::span<const glm::vec2> pts, float thickness, Color color, bool closed) {
  const int n = static_cast<int>(pts.size());
  if (n < 2 || thickness <= 0.f || color.a <= 0.f) return;
  if (thickness < kFringe) {  // hairlines fade instead of thinning below a pixel
    color.a *= thickness / kFringe;
    thickness = kFringe;
  }
  const float h = thickness * 0.5f;
  // Thickness 4 gives 2.5, 1.5, -1.5 and -2.5: a solid core 3 wide with a one pixel fade on each
  // side.
  const float offsets[4] = {h + kFringe * 0.5f, h - kFringe * 0.5f, -(h - kFringe * 0.5f), -(h + kFringe * 0.5f)};
  const float alphas[4] = {0.f, color.a, color.a, 0.f};
  Bind(kNoTexture);
  const int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < n; ++i) {
    // The ends of an open line have a single neighbour, so they take that segment's direction and
    // are cut square. At least two points are needed for this.
    const bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
    const glm::vec2 cur = pts[i];
    const glm::vec2 d0 = hasPrev ? Normalised(cur - pts[(i + n - 1) % n]) : Normalised(pts[i + 1] - cur);
    const glm::vec2 d1 = hasNext ? Normalised(pts[(i + 1) % n] - cur) : d0;
    const glm::vec2 n0{d0.y, -d0.x}, n1{d1.y, -d1.x};
    glm::vec2 m = (n0 + n1) * 0.5f;
    const float m2 = m.x * m.x + m.y * m.y;
    if (m2 > 1e-6f) m *= std::min(1.f / m2, 4.f);
    for (int k = 0; k < 4; ++k) AddVertex(cur + m * offsets[k], color.WithAlpha(alphas[k]));
  }
  // A closed path has one more segment, from the last point back to the first, which the modulo
  // below wraps round.
  const int segments = closed ? n : n - 1;
  for (int i = 0; i < segments; ++i) {
    const int a = base + 4 * i, b = base + 4 * ((i + 1) % n);
    for (int k = 0; k < 3; ++k) {
      AddTriangle(a + k, b + k, b + k + 1);
      AddTriangle(a + k, b + k + 1, a + k + 1);
    }
  }
}

void Painter::FillRect(const RectF& rect, Color color) { FillRoundedRect(rect, 0.f, color); }

void Painter::FillRectGradient(const RectF& r, Color top, Color bottom) {
  const glm::vec2 pts[4] = {Apply({r.x, r.y}), Apply({r.xMax(), r.y}), Apply({r.xMax(), r.yMax()}),
                            Apply({r.x, r.yMax()})};
  // In the order of the points: both top corners, then both bottom ones. The path skips Dedupe, as
  // losing a point would break the match of one colour per point.
  const Color colors[4] = {top, top, bottom, bottom};
  FillConvexScreen(pts, colors);
}

void Painter::StrokeRect(const RectF& rect, float thickness, Color color) {
  StrokeRoundedRect(rect, 0.f, thickness, color);
}

void Painter::FillRoundedRect(const RectF& rect, float radius, Color color) {
  if (color.a <= 0.f || rect.w <= 0.f || rect.h <= 0.f) return;
  RoundedRectPath(rect, radius, path_);
  Dedupe(path_, true);
  FillConvexScreen(path_, std::span<const Color>(&color, 1));
}

void Painter::StrokeRoundedRect(const RectF& rect, float radius, float thickness, Color color) {
  if (rect.w <= 0.f || rect.h <= 0.f) return;
  RoundedRectPath(rect, radius, path_);
  Dedupe(path_, true);
  StrokeScreen(path_, thickness, color, true);
}

void Painter::FillCircle(glm::vec2 center, float radius, Color color) {
  if (color.a <= 0.f || radius <= 0.f) return;
  CirclePath(center, radius, path_);
  FillConvexScreen(path_, std::span<const Color>(&color, 1));
}

void Painter::StrokeCircle(glm::vec2 center, float radius, float thickness, Color color) {
  if (radius <= 0.f) return;
  CirclePath(center, radius, path_);
  StrokeScreen(path_, thickness, color, true);
}

// Either winding works. If fewer than three distinct points remain, nothing is drawn.
void Painter::FillConvexPolygon(std::span<const glm::vec2> points, Color color) {
  if (color.a <= 0.f) return;
  path_.clear();
  for (glm::vec2 p : points) path_.push_back(Apply(p));
  Dedupe(path_, true);
  FillConvexScreen(path_, std::span<const Color>(&color, 1));
}

void Painter::StrokePolyline(std::span<const glm::vec2> points, float thickness, Color color, bool closed) {
  path_.clear();
  for (glm::vec2 p : points) path_.push_back(Apply(p));
  Dedupe(path_, closed);
  StrokeScreen(path_, thickness, color, closed);
}

// When both ends coincide, Dedupe leaves one point and nothing is drawn.
void Painter::DrawLine(glm::vec2 a, glm::vec2 b, float thickness, Color color) {
  const glm::vec2 pts[2] = {a, b};
  StrokePolyline(pts, thickness, color, false);
}

}  // namespace engine
