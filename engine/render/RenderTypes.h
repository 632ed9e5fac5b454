#pragma once
// Plain value types shared by every drawing back-end: rectangles, vertices, texture ids.
#include <algorithm>
#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"

namespace engine {

// A texture as a back-end knows it; 0 means "no texture" (vertex colour only).
using TextureId = std::uint32_t;
inline constexpr TextureId kNoTexture = 0;

struct RectI {
  int x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
  bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
  RectI Intersect(const RectI& o) const {
    int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  }
  friend bool operator==(const RectI&, const RectI&) = default;
};

struct RectF {
  float x = 0, y = 0, w = 0, h = 0;
  float xMax() const { return x + w; }
  float yMax() const { return y + h; }
  bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
  friend bool operator==(const RectF&, const RectF&) = default;
};

// One corner of a triangle: position in target pixels (y down), straight-alpha colour that
// multiplies the texture, texture coordinates normalised to 0..1.
struct Vertex {
  glm::vec2 position{0, 0};
  Color color = Color::White();
  glm::vec2 uv{0, 0};
};

}  // namespace engine
