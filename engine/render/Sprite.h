#pragma once
// A sprite: a named rectangle of a texture with a pivot, a scale (pixels per world unit) and
// borders for nine-slice drawing. Sprites are looked up by name in a SpriteAtlas.
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Texture.h"

namespace engine {

struct Sprite {
  std::string name;
  TexturePtr texture;
  RectF rect;                   // pixels of the texture, y down
  glm::vec2 pivot{0.5f, 0.5f};  // normalised, from the bottom-left corner
  float pixelsPerUnit = 100.f;
  glm::vec4 border{0, 0, 0, 0};  // left, bottom, right, top in pixels: the parts that do not stretch

  // Size in world units at scale 1.
  glm::vec2 size() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
  bool sliced() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
