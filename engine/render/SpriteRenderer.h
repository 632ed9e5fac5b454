#pragma once
// Draws a sprite on its scene object: at the sprite's size or a drawn size (sliced, tiled),
// tinted by its colour and its material's main colour, mirrored in x or y about the pivot.
// Renderers draw in rising sortingOrder; equal orders draw the farther one (larger z) first,
// then in creation order.
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteGeometry.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(SpritePtr sprite) { SetSprite(std::move(sprite)); }

  const SpritePtr& sprite() const { return sprite_; }
  // Setting a sprite also sets the drawn size to the sprite's own size when none was given.
  void SetSprite(SpritePtr sprite);
  // By name from the shared atlas; an unknown name leaves no sprite (and logs a warning).
  void SetSprite(const std::string& name);

  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;

  // The drawn size in world units, used by Sliced and Tiled (a sprite without borders drawn
  // Sliced is stretched to it); Simple always draws at the sprite's own size.
  glm::vec2 size() const { return size_; }
  void SetSize(glm::vec2 size) {
    size_ = size;
    sizeSet_ = true;
  }

  // The colour drawn: `color` × the material's main colour.
  Color FinalColor() const { return color * MaterialColor(); }

  void Draw(Painter& painter, const glm::mat3& localToPixels, const DrawContext& context) override;
  // The local rectangle covered (world units, y up, about the pivot, mirrored as drawn).
  RectF LocalBounds() const override;

 private:
  SpritePtr sprite_;
  glm::vec2 size_{0, 0};
  bool sizeSet_ = false;
};

}  // namespace engine
