#pragma once
// How a sprite becomes quads: at its own size, or at a drawn size either sliced (the borders
// keep their size, the middle stretches) or tiled (the middle repeats at its own size).
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced, Tiled };

// Draws `sprite` in its local frame (world units, y up, origin at the pivot), mapped to target
// pixels by `localToPixels`. `size` is the drawn size for Sliced and Tiled; a sprite without
// borders drawn Sliced is simply stretched to it.
void DrawSprite(Painter& painter, const Sprite& sprite, const glm::mat3& localToPixels, SpriteDrawMode mode,
                glm::vec2 size, Color tint);

// Draws `sprite` filling a rectangle of target pixels (y down), as UI images do: Simple and
// Sliced stretch it (borders keep their pixel size), Tiled repeats it at its pixel size.
void DrawSpriteInRect(Painter& painter, const Sprite& sprite, const RectF& pixels, SpriteDrawMode mode, Color tint);

// The rectangle the sprite covers in its local frame (world units, y up).
RectF SpriteLocalRect(const Sprite& sprite, SpriteDrawMode mode, glm::vec2 size);

}  // namespace engine
