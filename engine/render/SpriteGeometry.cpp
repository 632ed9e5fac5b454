#include "engine/render/SpriteGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// One piece along an axis: from p0 to p1 in local units, showing texture pixels t0..t1.
struct Piece {
  float p0, p1, t0, t1;
};

// Lays one axis out: the low border, the middle (stretched, or repeated and cut at the end),
// the high border. Local positions run low → high; texture pixels likewise.
void Axis(float lo, float length, float texStart, float texLength, float borderLo, float borderHi, float ppu,
          bool tiled, std::vector<Piece>& out) {
  out.clear();
  float bLo = borderLo / ppu, bHi = borderHi / ppu;
  if (bLo + bHi > length && bLo + bHi > 0) {  // borders larger than the drawn size shrink together
    const float k = length / (bLo + bHi);
    bLo *= k;
    bHi *= k;
  }
  if (bLo > 0) out.push_back({lo, lo + bLo, texStart, texStart + borderLo});
  const float midLo = lo + bLo, midHi = lo + length - bHi;
  const float tMidLo = texStart + borderLo, tMidHi = texStart + texLength - borderHi;
  if (midHi > midLo && tMidHi > tMidLo) {
    const float tile = (tMidHi - tMidLo) / ppu;
    if (!tiled || tile <= 1e-6f) {
      out.push_back({midLo, midHi, tMidLo, tMidHi});
    } else {
      const int maxTiles = 4096;  // a sane cap against absurd sizes
      float p = midLo;
      for (int i = 0; p < midHi - 1e-6f && i < maxTiles; ++i) {
        const float end = std::min(p + tile, midHi);
        out.push_back({p, end, tMidLo, tMidLo + (end - p) * ppu});
        p = end;
      }
    }
  }
  if (bHi > 0) out.push_back({lo + length - bHi, lo + length, texStart + texLength - borderHi, texStart + texLength});
}

}  // namespace

void DrawSpriteInRect(Painter& painter, const Sprite& sprite, const RectF& pixels, SpriteDrawMode mode, Color tint) {
  if (pixels.w <= 0 || pixels.h <= 0) return;
  // One local unit is `pixelsPerUnit` pixels, so borders and tiles keep their pixel size.
  const float k = sprite.pixelsPerUnit;
  const glm::vec2 size{pixels.w / k, pixels.h / k};
  const SpriteDrawMode drawn = mode == SpriteDrawMode::Simple ? SpriteDrawMode::Sliced : mode;
  const RectF local = SpriteLocalRect(sprite, drawn, size);
  glm::mat3 m(1.f);
  m[0] = {k, 0, 0};
  m[1] = {0, -k, 0};
  m[2] = {pixels.x - local.x * k, pixels.y + local.yMax() * k, 1};
  const bool sliced = mode != SpriteDrawMode::Simple;
  if (sliced || !sprite.sliced()) {
    DrawSprite(painter, sprite, m, drawn, size, tint);
  } else {  // Simple ignores the borders: one stretched quad
    Sprite whole = sprite;
    whole.border = {0, 0, 0, 0};
    DrawSprite(painter, whole, m, SpriteDrawMode::Sliced, size, tint);
  }
}

RectF SpriteLocalRect(const Sprite& sprite, SpriteDrawMode mode, glm::vec2 size) {
  const glm::vec2 s = mode == SpriteDrawMode::Simple ? sprite.size() : glm::vec2{std::abs(size.x), std::abs(size.y)};
  return {-sprite.pivot.x * s.x, -sprite.pivot.y * s.y, s.x, s.y};
}

void DrawSprite(Painter& painter, const Sprite& sprite, const glm::mat3& m, SpriteDrawMode mode, glm::vec2 size,
                Color tint) {
  if (!sprite.texture || tint.a <= 0.f) return;
  const Texture& tex = *sprite.texture;
  const float tw = static_cast<float>(tex.width()), th = static_cast<float>(tex.height());
  if (tw <= 0 || th <= 0) return;
  const RectF local = SpriteLocalRect(sprite, mode, size);
  if (local.w <= 0 || local.h <= 0) return;
  const TextureId id = painter.Use(tex);
  auto toPixels = [&](float x, float y) {
    const glm::vec3 r = m * glm::vec3(x, y, 1.f);
    return glm::vec2{r.x, r.y};
  };

  static thread_local std::vector<Piece> xs, ys, up;
  const bool tiled = mode == SpriteDrawMode::Tiled;
  if (mode == SpriteDrawMode::Simple || !sprite.sliced()) {
    xs.assign(1, {local.x, local.xMax(), sprite.rect.x, sprite.rect.xMax()});
    // Local y runs up, texture rows run down: the top of the rectangle shows the first row.
    ys.assign(1, {local.y, local.yMax(), sprite.rect.yMax(), sprite.rect.y});
    if (tiled) {
      Axis(local.x, local.w, sprite.rect.x, sprite.rect.w, 0, 0, sprite.pixelsPerUnit, true, xs);
      Axis(local.y, local.h, 0, sprite.rect.h, 0, 0, sprite.pixelsPerUnit, true, up);
      ys.clear();
      for (const Piece& p : up) ys.push_back({p.p0, p.p1, sprite.rect.yMax() - p.t0, sprite.rect.yMax() - p.t1});
    }
  } else {
    Axis(local.x, local.w, sprite.rect.x, sprite.rect.w, sprite.border.x, sprite.border.z, sprite.pixelsPerUnit, tiled,
         xs);
    // Along y the low border is the bottom one (border.y) and texture pixels count from the bottom row.
    Axis(local.y, local.h, 0, sprite.rect.h, sprite.border.y, sprite.border.w, sprite.pixelsPerUnit, tiled, up);
    ys.clear();
    for (const Piece& p : up) ys.push_back({p.p0, p.p1, sprite.rect.yMax() - p.t0, sprite.rect.yMax() - p.t1});
  }
  for (const Piece& py : ys) {
    for (const Piece& px : xs) {
      const RectF uv{px.t0 / tw, py.t1 / th, (px.t1 - px.t0) / tw, (py.t0 - py.t1) / th};
      painter.DrawQuad(id, uv,
                       {toPixels(px.p0, py.p1), toPixels(px.p1, py.p1), toPixels(px.p1, py.p0), toPixels(px.p0, py.p0)},
                       tint);
    }
  }
}

}  // namespace engine
