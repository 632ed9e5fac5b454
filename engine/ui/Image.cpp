/*
 * Draws a sprite or a flat colour over an element's rectangle. Draw settles the colour and the
 * rectangle, then hands sliced and tiled sprites to the shared sprite geometry and builds the
 * other kinds as triangles in a Mesh. A partial fill covers less of the rectangle but takes its
 * texture coordinates from the whole of it, so the picture is cropped and not squeezed. Radial
 * fills are a fan of triangles about a centre, cut to the rectangle's edge.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/render/art/ProceduralArt.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMath.h"

namespace engine::ui {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.f;

// Builds the triangles of one picture: positions in local units, texture coordinates taken
// from where a point falls in the picture's rectangle.
class Mesh {
 public:
  // Keeps a reference to the context and a bare sprite pointer, so a mesh must not outlive the
  // draw call that made it.
  Mesh(const UiDrawContext& ctx, const RectF& rect, const Sprite* sprite, Color color)
      : ctx_(ctx), rect_(rect), sprite_(sprite), color_(color) {}

  int Add(glm::vec2 local) {
    glm::vec2 uv{0, 0};
    if (sprite_ && sprite_->texture) {
      const float fx = rect_.w != 0 ? (local.x - rect_.x) / rect_.w : 0.f;
      const float fy = rect_.h != 0 ? (local.y - rect_.y) / rect_.h : 0.f;
      const RectF& s = sprite_->rect;
      // Local y runs up while v runs down the texture, hence 1 - fy. For a sprite 64 high at y 0
      // in a texture 128 high, the top edge gets v = 0 and the bottom edge 0.5.
      uv = {(s.x + fx * s.w) / sprite_->texture->width(), (s.y + (1.f - fy) * s.h) / sprite_->texture->height()};
    }
    vertices_.push_back({Apply(ctx_.toPixels, local), color_, uv});
    return static_cast<int>(vertices_.size()) - 1;
  }
  void Triangle(int a, int b, int c) { indices_.insert(indices_.end(), {a, b, c}); }
  void Quad(const RectF& r) {
    const int a = Add({r.x, r.yMax()}), b = Add({r.xMax(), r.yMax()}), c = Add({r.xMax(), r.y}), d = Add({r.x, r.y});
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  void Submit() {
    if (indices_.empty()) return;
    const TextureId tex = sprite_ && sprite_->texture ? ctx_.painter.Use(*sprite_->texture) : kNoTexture;
    ctx_.painter.DrawTriangles(tex, vertices_, indices_);
  }

 private:
  const UiDrawContext& ctx_;
  RectF rect_;
  const Sprite* sprite_;
  Color color_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
};

// Where a ray from inside (or on the edge of) the rectangle leaves it.
glm::vec2 ExitPoint(const RectF& r, glm::vec2 c, float degrees) {
  const glm::vec2 d{std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)};
  float t = 1e30f;
  // Each line measures the distance to a side the ray heads for, and the nearest one wins.
  // Directions almost parallel to a side skip it, which avoids dividing by nearly zero. From (50,
  // 25) in a 100 by 50 rectangle at the origin, 0 degrees gives t = 50 and the point (100, 25).
  if (d.x > 1e-6f) t = std::min(t, (r.xMax() - c.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, (r.x - c.x) / d.x);
  if (d.y > 1e-6f) t = std::min(t, (r.yMax() - c.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, (r.y - c.y) / d.y);
  // Rounding can leave c slightly outside an edge and make t negative; the ray then stays at c.
  return c + d * std::max(t, 0.f);
}

}  // namespace

void Image::SetSprite(const std::string& name) { sprite_ = ProceduralArt::Shared().Find(name); }

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.f, 1.f); }

float Image::pixelsPerUnit() const {
  const float spritePpu = sprite_ ? sprite_->pixelsPerUnit : 100.f;
  const Canvas* c = canvas();
  // A sprite of 200 pixels per unit on a canvas of 100 gives 2, so 128 sprite pixels span 64
  // canvas units.
  return spritePpu / (c ? c->referencePixelsPerUnit() : 100.f);
}

void Image::SetNativeSize() {
  if (!sprite_) return;
  const float ppu = pixelsPerUnit();
  RectTransform& rt = rectTransform();
  // Brings both anchors to one point, so that the size delta is the whole size and not an addition
  // to a stretched span.
  rt.SetAnchors(rt.anchorMin(), rt.anchorMin());
  rt.SetSizeDelta({sprite_->rect.w / ppu, sprite_->rect.h / ppu});
}

RectF Image::DrawnRect() const {
  const RectTransform& rt = rectTransform();
  RectF r = rt.rect();
  if (!preserveAspect || !sprite_ || sprite_->rect.w <= 0 || sprite_->rect.h <= 0 ||
      (type != Type::Simple && type != Type::Filled))
    return r;
  const float aspect = sprite_->rect.w / sprite_->rect.h;
  const glm::vec2 pivot = rt.pivot();
  // Only the side that is too long shrinks, and the pivot shares out the spare room. A square
  // sprite in a 200 by 100 rectangle becomes 100 wide, moved right by 50 when pivot.x is 0.5.
  if (r.w / std::max(r.h, 1e-6f) > aspect) {
    const float w = r.h * aspect;
    r.x += (r.w - w) * pivot.x;
    r.w = w;
  } else {
    const float h = r.w / aspect;
    r.y += (r.h - h) * pivot.y;
    r.h = h;
  }
  return r;
}

void Image::Draw(UiDrawContext& ctx) {
  const Color c = DrawColor();
  if (c.a <= 0.f) return;
  const RectF r = DrawnRect();
  if (r.w <= 0 || r.h <= 0) return;
  const Sprite* s = sprite_.get();
  if ((type == Type::Sliced || type == Type::Tiled) && s && s->texture) {
    // Sprite geometry works in world units about the pivot; a world unit is
    // referencePixelsPerUnit canvas units, so borders keep their designed size.
    const float k = canvas() ? canvas()->referencePixelsPerUnit() : 100.f;
    const SpriteDrawMode mode = type == Type::Sliced ? SpriteDrawMode::Sliced : SpriteDrawMode::Tiled;
    const glm::vec2 size{r.w / k, r.h / k};
    const RectF local = SpriteLocalRect(*s, mode, size);
    // Read from right to left: the sprite's lower corner goes to the origin, world units are
    // scaled to canvas units, and the result moves to the corner of r. With k = 100, a width of
    // 200 is passed as 2 and scaled back to 200.
    glm::mat3 m = ctx.toPixels;
    m = m * glm::mat3(1, 0, 0, 0, 1, 0, r.x, r.y, 1) * glm::mat3(k, 0, 0, 0, k, 0, 0, 0, 1) *
        glm::mat3(1, 0, 0, 0, 1, 0, -local.x, -local.y, 1);
    DrawSprite(ctx.painter, *s, m, mode, size, c);
    return;
  }
  if (type == Type::Filled) {
    DrawFilled(ctx, r, c);
    return;
  }
  Mesh mesh(ctx, r, s, c);
  mesh.Quad(r);
  mesh.Submit();
}

void Image::DrawFilled(UiDrawContext& ctx, const RectF& r, Color color) {
  const float f = fillAmount_;
  if (f <= 0.f) return;
  // Gets the full r even for a part fill, because texture coordinates are fractions of this
  // rectangle.
  Mesh mesh(ctx, r, sprite_.get(), color);
  switch (fillMethod) {
    case FillMethod::Horizontal: {
      const float w = r.w * f;
      // Origin 1 keeps the right edge fixed: a quarter of a 200 wide rectangle at x 0 runs from
      // 150 to 200.
      mesh.Quad({fillOrigin == 1 ? r.xMax() - w : r.x, r.y, w, r.h});
      break;
    }
    case FillMethod::Vertical: {
      const float h = r.h * f;
      mesh.Quad({r.x, fillOrigin == 1 ? r.yMax() - h : r.y, r.w, h});
      break;
    }
    case FillMethod::Radial90:
    case FillMethod::Radial180:
    case FillMethod::Radial360: {
      // A full fill is the plain rectangle. Below this point a sweep stays under a whole turn.
      if (f >= 1.f) {
        mesh.Quad(r);
        break;
      }
      // Keeps the index inside the four-entry tables below.
      const int o = std::clamp(fillOrigin, 0, 3);
      const glm::vec2 mid{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
      glm::vec2 centre = mid;
      float start = 0, sweep = 0;
      if (fillMethod == FillMethod::Radial360) {
        static constexpr float kStart[] = {-90.f, 0.f, 90.f, 180.f};  // bottom, right, top, left
        start = kStart[o];
        sweep = 360.f * f;
      } else {
        // The fill turns about a corner (90) or an edge's middle (180) through the inside,
        // whose angles run from `lo` over `range` degrees.
        const float range = fillMethod == FillMethod::Radial90 ? 90.f : 180.f;
        float lo = 0;
        if (fillMethod == FillMethod::Radial90) {
          static constexpr float kLo[] = {0.f, -90.f, 180.f, 90.f};
          const glm::vec2 corners[] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
          lo = kLo[o];
          centre = corners[o];
        } else {
          static constexpr float kLo[] = {0.f, -90.f, 180.f, 90.f};
          const glm::vec2 edges[] = {{mid.x, r.y}, {r.x, mid.y}, {mid.x, r.yMax()}, {r.xMax(), mid.y}};
          lo = kLo[o];
          centre = edges[o];
        }
        // Angles grow anticlockwise, so a clockwise fill starts at the high end and turns down.
        // Radial90 from the bottom-left at half starts at 90 degrees and ends at 45.
        start = fillClockwise ? lo + range : lo;
        sweep = range * f;
      }
      const float dir = fillClockwise ? -1.f : 1.f;
      // Sample the boundary at both ends and at every corner in between, so that each pair of
      // neighbouring samples lies on one edge.
      std::vector<float> steps{0.f, sweep};
      for (glm::vec2 corner : {glm::vec2{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}}) {
        const glm::vec2 d = corner - centre;
        // In Radial90 the centre is itself a corner and has no direction from itself.
        if (std::abs(d.x) < 1e-5f && std::abs(d.y) < 1e-5f) continue;
        const float a = std::atan2(d.y, d.x) / kDegToRad;
        // Degrees turned from the start to reach this corner. fmod keeps the sign, so a negative
        // result is wrapped into 0 to 360. On a square filled clockwise from the bottom (-90), the
        // bottom-left corner at -135 lies 45 along and the bottom-right at -45 lies 315 along.
        float along = std::fmod((a - start) * dir, 360.f);
        if (along < 0) along += 360.f;
        if (along > 0 && along < sweep) steps.push_back(along);
      }
      // Corners were added in rectangle order after both ends, but the fan needs them in turning
      // order. For that square at half fill the steps are 0, 45, 135 and 180, which make three
      // triangles.
      std::sort(steps.begin(), steps.end());
      const int c = mesh.Add(centre);
      int prev = mesh.Add(ExitPoint(r, centre, start));
      for (std::size_t i = 1; i < steps.size(); ++i) {
        const int next = mesh.Add(ExitPoint(r, centre, start + dir * steps[i]));
        mesh.Triangle(c, prev, next);
        prev = next;
      }
      break;
    }
  }
  mesh.Submit();
}

}  // namespace engine::ui
