/*
 * Draws coloured and textured triangles on the CPU into plain images, with no window or GPU.
 * Textures and render targets share one map, the screen is an image of its own, and Target() picks
 * the one being drawn into. DrawTriangles checks the indices, RasteriseClipped cuts far-off
 * triangles down, and Rasterise finds the covered pixels row by row, samples with Bilinear and
 * writes with BlendOver. Clear and drawing both stay within clip_, which SetRenderTarget drops, so
 * a clip has to be set after the target.
 */
#include "engine/render/SoftwareRenderDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

namespace {

// Corners are held in steps of 1/256 pixel, so coverage is decided in exact integers and triangles
// that share a corner agree on where it is.
constexpr int kSubBits = 8;
constexpr float kSub = 1 << kSubBits;

// 64 bits are needed: at the guard band of 2^20 pixels a coordinate reaches 2^28, a difference
// 2^29 and a product in Edge 2^58.
struct Fixed {
  std::int64_t x, y;
};

// Rounds to the nearest step: 10.3 pixels is 2636.8 and becomes 2637.
Fixed Snap(glm::vec2 p) { return {std::llround(p.x * kSub), std::llround(p.y * kSub)}; }

// Twice the signed area of (a, b, p): positive when p lies left of a→b in a y-down frame.
std::int64_t Edge(const Fixed& a, const Fixed& b, std::int64_t px, std::int64_t py) {
  // With a = (0, 0) and b = (256, 0), the point (0, 256) one pixel further down gives 65536, which
  // is one square pixel: twice the triangle's half.
  return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// Top-left rule for a triangle wound so that inside is Edge > 0: pixels exactly on a top or a
// left edge belong to the triangle, those on the others do not.
bool IsTopLeft(const Fixed& a, const Fixed& b) {
  // Two triangles on either side of a shared edge walk it in opposite directions, and exactly one
  // direction passes this test. A pixel centre on the seam is therefore drawn once, neither left
  // as a gap nor blended twice.
  const std::int64_t dx = b.x - a.x, dy = b.y - a.y;
  return (dy == 0 && dx < 0) || dy > 0;
}

struct Sample {
  float r, g, b, a;
};

// Bilinear filtering with edges clamped, as SDL's linear scale mode does. Returns false where
// all four texels are fully transparent (most of a sprite's empty corners), skipping the rest.
bool Bilinear(const Image& img, float u, float v, Sample& out) {
  // Texel centres lie at half positions, hence the 0.5: in a texture 4 wide, u = 0.5 gives 1.5, so
  // texels 1 and 2 count half each.
  const float fx = u * img.width() - 0.5f, fy = v * img.height() - 0.5f;
  const float x0f = std::floor(fx), y0f = std::floor(fy);
  const float tx = fx - x0f, ty = fy - y0f;
  const int w = img.width(), h = img.height();
  // At u = 0 the pair would be texels -1 and 0; clamping makes both 0, so the border texel is
  // repeated rather than wrapped round.
  const int x0 = std::clamp(static_cast<int>(x0f), 0, w - 1), x1 = std::clamp(static_cast<int>(x0f) + 1, 0, w - 1);
  const int y0 = std::clamp(static_cast<int>(y0f), 0, h - 1), y1 = std::clamp(static_cast<int>(y0f) + 1, 0, h - 1);
  const Rgba8 &p00 = img.at(x0, y0), &p10 = img.at(x1, y0), &p01 = img.at(x0, y1), &p11 = img.at(x1, y1);
  if ((p00.a | p10.a | p01.a | p11.a) == 0) return false;
  const float w00 = (1 - tx) * (1 - ty), w10 = tx * (1 - ty), w01 = (1 - tx) * ty, w11 = tx * ty;
  constexpr float k = 1.f / 255.f;
  // Colour and alpha are mixed separately, so the colour stored in a transparent texel still
  // counts beside visible ones.
  out = {(p00.r * w00 + p10.r * w10 + p01.r * w01 + p11.r * w11) * k,
         (p00.g * w00 + p10.g * w10 + p01.g * w01 + p11.g * w11) * k,
         (p00.b * w00 + p10.b * w10 + p01.b * w01 + p11.b * w11) * k,
         (p00.a * w00 + p10.a * w10 + p01.a * w01 + p11.a * w11) * k};
  return true;
}

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

void BlendOver(Rgba8& dst, const Sample& s) {
  if (s.a <= 0.f) return;
  if (s.a >= 1.f) {  // opaque: replaces
    dst = {Byte(s.r), Byte(s.g), Byte(s.b), 255};
    return;
  }
  if (dst.a == 255) {  // over an opaque target (the screen): no division needed
    const float k = 1.f - s.a;
    constexpr float kInv = 1.f / 255.f;
    // Half-transparent white over black gives 0.5, stored as 128; the target stays opaque.
    dst = {Byte(s.r * s.a + dst.r * kInv * k), Byte(s.g * s.a + dst.g * kInv * k), Byte(s.b * s.a + dst.b * kInv * k),
           255};
    return;
  }
  const float da = dst.a / 255.f;
  const float outA = s.a + da * (1 - s.a);
  if (outA <= 0.f) return;
  // The bracket is colour already multiplied by alpha, so dividing by outA brings it back to
  // straight alpha. Red at 0.5 over blue at about 0.5 gives an outA near 0.75, with red near 0.67
  // and blue near 0.33.
  auto ch = [&](float src, std::uint8_t d) { return (src * s.a + d / 255.f * da * (1 - s.a)) / outA; };
  dst = {Byte(ch(s.r, dst.r)), Byte(ch(s.g, dst.g)), Byte(ch(s.b, dst.b)), Byte(outA)};
}

}  // namespace

SoftwareRenderDevice::SoftwareRenderDevice(int width, int height) : screen_(std::max(1, width), std::max(1, height)) {}

SoftwareRenderDevice::~SoftwareRenderDevice() = default;

// The screen starts over as a new image, at least 1 by 1, so its old picture is lost; textures and
// their ids stay.
void SoftwareRenderDevice::Resize(int width, int height) { screen_ = Image(std::max(1, width), std::max(1, height)); }

TextureId SoftwareRenderDevice::UploadTexture(const Image& image) {
  const TextureId id = nextId_++;
  textures_[id] = image;
  return id;
}

void SoftwareRenderDevice::UpdateTexture(TextureId id, const Image& image) {
  auto it = textures_.find(id);
  // The stored image is replaced whole, so its size may change and TextureSize follows.
  if (it != textures_.end()) it->second = image;
}

TextureId SoftwareRenderDevice::CreateBlankTexture(int width, int height) {
  if (width <= 0 || height <= 0) return kNoTexture;
  return UploadTexture(Image(width, height));
}

void SoftwareRenderDevice::UpdateTextureRegion(TextureId id, int x, int y, const Image& pixels) {
  auto it = textures_.find(id);
  if (it != textures_.end()) it->second.Blit(pixels, x, y);
}

// Any stored image can be drawn into, so a target is just a blank texture.
TextureId SoftwareRenderDevice::CreateRenderTarget(int width, int height) { return CreateBlankTexture(width, height); }

void SoftwareRenderDevice::DestroyTexture(TextureId id) {
  // Without this, Target() would look up an id that is no longer in the map and throw.
  if (id == target_) target_ = kNoTexture;
  textures_.erase(id);
}

glm::ivec2 SoftwareRenderDevice::TextureSize(TextureId id) const {
  auto it = textures_.find(id);
  return it == textures_.end() ? glm::ivec2{0, 0} : glm::ivec2{it->second.width(), it->second.height()};
}

void SoftwareRenderDevice::SetRenderTarget(TextureId target) {
  target_ = textures_.count(target) ? target : kNoTexture;
  // The clip is in the old target's pixels and would cut the new one in the wrong place.
  clip_.reset();
}

void SoftwareRenderDevice::SetClipRect(std::optional<RectI> clip) { clip_ = clip; }

Image& SoftwareRenderDevice::Target() { return target_ == kNoTexture ? screen_ : textures_.at(target_); }

void SoftwareRenderDevice::Clear(Color color) {
  Image& t = Target();
  // The colour is written over what is there, alpha included, not blended.
  const Rgba8 value = Rgba8::From(color);
  RectI area{0, 0, t.width(), t.height()};
  if (clip_) area = area.Intersect(*clip_);
  for (int y = area.y; y < area.y + area.h; ++y) std::fill(&t.at(area.x, y), &t.at(area.x, y) + area.w, value);
}

void SoftwareRenderDevice::DrawTriangles(TextureId texture, std::span<const Vertex> vertices,
                                         std::span<const int> indices) {
  const Image* tex = nullptr;
  if (texture != kNoTexture) {
    auto it = textures_.find(texture);
    // A texture cannot be sampled while it is being drawn into, so that draw is skipped, as is one
    // with an unknown id.
    if (it == textures_.end() || texture == target_) return;
    tex = &it->second;
  }
  const int n = static_cast<int>(vertices.size());
  // An incomplete last group is left out: 7 indices make two triangles. An index out of range
  // skips only its own triangle.
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const int ia = indices[i], ib = indices[i + 1], ic = indices[i + 2];
    if (ia < 0 || ib < 0 || ic < 0 || ia >= n || ib >= n || ic >= n) continue;
    RasteriseClipped(tex, vertices[ia], vertices[ib], vertices[ic]);
  }
}

// Vertices far outside the target (a camera zoomed right into a sprite) are cut to a guard
// band first, so the fixed-point edge arithmetic stays in range.
void SoftwareRenderDevice::RasteriseClipped(const Image* tex, const Vertex& a, const Vertex& b, const Vertex& c) {
  constexpr float kGuard = 1 << 20;  // pixels
  bool inside = true;
  for (const Vertex* v : {&a, &b, &c}) {
    // A position that is infinite or not a number has no fixed-point value, so the triangle is
    // dropped.
    if (!std::isfinite(v->position.x) || !std::isfinite(v->position.y)) return;
    inside = inside && std::abs(v->position.x) <= kGuard && std::abs(v->position.y) <= kGuard;
  }
  if (inside) {
    Rasterise(tex, a, b, c);
    return;
  }
  auto lerp = [](const Vertex& p, const Vertex& q, float t) {
    return Vertex{p.position + (q.position - p.position) * t, Color::LerpUnclamped(p.color, q.color, t),
                  p.uv + (q.uv - p.uv) * t};
  };
  std::vector<Vertex> poly{a, b, c}, next;
  // Against each side of the band in turn: keep what is inside, cut the edges that cross.
  for (int side = 0; side < 4; ++side) {
    // Sides 0 and 1 are the largest and smallest x, sides 2 and 3 the same for y.
    auto dist = [side](const Vertex& v) {
      const float coord = side < 2 ? v.position.x : v.position.y;
      return side % 2 == 0 ? kGuard - coord : coord + kGuard;  // >= 0 inside
    };
    next.clear();
    for (std::size_t i = 0; i < poly.size(); ++i) {
      const Vertex& p = poly[i];
      const Vertex& q = poly[(i + 1) % poly.size()];
      const float dp = dist(p), dq = dist(q);
      if (dp >= 0) next.push_back(p);
      // The two distances lie on opposite sides of zero, so the divisor is not 0: 100 and -300 cut
      // the edge at t = 0.25. Colour and uv are cut at the same t, which keeps the picture in
      // place.
      if ((dp >= 0) != (dq >= 0)) next.push_back(lerp(p, q, dp / (dp - dq)));
    }
    poly.swap(next);
    if (poly.size() < 3) return;
  }
  // Cutting a triangle leaves a convex shape, so a fan from its first corner covers it: five
  // corners give 0-1-2, 0-2-3 and 0-3-4.
  for (std::size_t i = 1; i + 1 < poly.size(); ++i) Rasterise(tex, poly[0], poly[i], poly[i + 1]);
}

void SoftwareRenderDevice::Rasterise(const Image* tex, const Vertex& va, const Vertex& vb, const Vertex& vc) {
  Fixed a = Snap(va.position), b = Snap(vb.position), c = Snap(vc.position);
  const Vertex *pa = &va, *pb = &vb, *pc = &vc;
  std::int64_t area = Edge(a, b, c.x, c.y);
  // The corners lie on one line: nothing is covered, and the division by area below would fail.
  if (area == 0) return;
  if (area < 0) {  // wind every triangle the same way
    std::swap(b, c);
    // The vertex pointers swap along with the points, so each weight still meets its own corner's
    // colour and uv.
    std::swap(pb, pc);
    area = -area;
  }
  Image& target = Target();
  RectI bounds{0, 0, target.width(), target.height()};
  if (clip_) bounds = bounds.Intersect(*clip_);
  const std::int64_t minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
  const std::int64_t minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
  // The shift rounds down for negative values too, so a corner left of the target lands in the
  // right pixel before the bounds cut it. x1 and y1 are inclusive.
  const int x0 = std::max<int>(bounds.x, static_cast<int>(minX >> kSubBits));
  const int x1 = std::min<int>(bounds.x + bounds.w - 1, static_cast<int>(maxX >> kSubBits));
  const int y0 = std::max<int>(bounds.y, static_cast<int>(minY >> kSubBits));
  const int y1 = std::min<int>(bounds.y + bounds.h - 1, static_cast<int>(maxY >> kSubBits));
  if (x0 > x1 || y0 > y1) return;

  // One colour for the whole triangle (the common case) is used as it is, without rounding.
  const bool flat = pa->color == pb->color && pa->color == pc->color;
  const Sample flatColor{pa->color.r, pa->color.g, pa->color.b, pa->color.a};
  const bool tl0 = IsTopLeft(b, c), tl1 = IsTopLeft(c, a), tl2 = IsTopLeft(a, b);
  // The three edge values of a point add up to the area, so this factor turns them into weights
  // that add up to 1.
  const float inv = 1.f / static_cast<float>(area);
  const std::int64_t half = 1 << (kSubBits - 1);
  // Edge functions step by a constant per pixel along a row.
  constexpr std::int64_t kOne = 1 << kSubBits;
  const std::int64_t step0 = -(c.y - b.y) * kOne, step1 = -(a.y - c.y) * kOne, step2 = -(b.y - a.y) * kOne;
  // Coverage is tested at pixel centres: pixel 3 is at 3 * 256 + 128 = 896.
  const std::int64_t px0 = (static_cast<std::int64_t>(x0) << kSubBits) + half;
  for (int y = y0; y <= y1; ++y) {
    const std::int64_t py = (static_cast<std::int64_t>(y) << kSubBits) + half;
    Rgba8* row = &target.at(0, y);
    // Each value belongs to the corner opposite its edge: w0 is the full area at a and 0 along b
    // to c, so it becomes a's weight.
    std::int64_t w0 = Edge(b, c, px0, py), w1 = Edge(c, a, px0, py), w2 = Edge(a, b, px0, py);
    // The run of this row where every edge function is non-negative, found without scanning.
    int from = x0, to = x1;
    // w is the value at x0. A rising edge moves the start, rounding up: w = -1000 with step 256
    // starts 4 pixels on, at 24. A falling one moves the end, rounding down: 1000 with step -256
    // ends 3 pixels on, at 232. With step 0 the sign holds for the whole row, so a negative value
    // empties it.
    auto limit = [&](std::int64_t w, std::int64_t step) {
      if (step > 0) {
        if (w < 0) from = std::max<std::int64_t>(from, x0 + (-w + step - 1) / step);
      } else if (step < 0) {
        if (w < 0) to = x0 - 1;
        else to = std::min<std::int64_t>(to, x0 + w / -step);
      } else if (w < 0) {
        to = x0 - 1;
      }
    };
    limit(w0, step0);
    limit(w1, step1);
    limit(w2, step2);
    if (from > to) continue;
    w0 += step0 * (from - x0);
    w1 += step1 * (from - x0);
    w2 += step2 * (from - x0);
    for (int x = from; x <= to; ++x, w0 += step0, w1 += step1, w2 += step2) {
      // Pixels exactly on an edge belong to it only by the top-left rule.
      if ((w0 == 0 && !tl0) || (w1 == 0 && !tl1) || (w2 == 0 && !tl2) || w0 < 0 || w1 < 0 || w2 < 0) continue;
      // The last weight is what the others leave, so the three add up to 1 despite rounding.
      const float l0 = static_cast<float>(w0) * inv, l1 = static_cast<float>(w1) * inv, l2 = 1.f - l0 - l1;
      Sample s = flat ? flatColor
                      : Sample{pa->color.r * l0 + pb->color.r * l1 + pc->color.r * l2,
                               pa->color.g * l0 + pb->color.g * l1 + pc->color.g * l2,
                               pa->color.b * l0 + pb->color.b * l1 + pc->color.b * l2,
                               pa->color.a * l0 + pb->color.a * l1 + pc->color.a * l2};
      if (tex != nullptr) {
        const float u = pa->uv.x * l0 + pb->uv.x * l1 + pc->uv.x * l2;
        const float v = pa->uv.y * l0 + pb->uv.y * l1 + pc->uv.y * l2;
        Sample t;
        if (!Bilinear(*tex, u, v, t)) continue;
        s = {s.r * t.r, s.g * t.g, s.b * t.b, s.a * t.a};
      }
      BlendOver(row[x], s);
    }
  }
}

// Returns the current target's pixels, the screen's when no target is set, whatever the clip.
Image SoftwareRenderDevice::ReadPixels() { return Target(); }

}  // namespace engine
