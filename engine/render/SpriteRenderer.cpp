/*
 * Keeps a sprite with its drawn size and hands both to DrawSprite. Bounds and drawing rest on the
 * same SpriteLocalRect, so they agree, mirroring included.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/art/ProceduralArt.h"

namespace engine {

void SpriteRenderer::SetSprite(SpritePtr sprite) {
  sprite_ = std::move(sprite);
  if (sprite_ && !sizeSet_) size_ = sprite_->size();
}

void SpriteRenderer::SetSprite(const std::string& name) { SetSprite(ProceduralArt::Shared().Find(name)); }

RectF SpriteRenderer::LocalBounds() const {
  if (!sprite_) return {};
  // With x = -1 and width 4, flipX turns the span -1..3 into -3..1.
  const RectF r = SpriteLocalRect(*sprite_, drawMode, size_);
  // Mirroring turns the rectangle about the pivot.
  return {flipX ? -r.xMax() : r.x, flipY ? -r.yMax() : r.y, r.w, r.h};
}

void SpriteRenderer::Draw(Painter& painter, const glm::mat3& localToPixels, const DrawContext& context) {
  if (!sprite_) return;
  glm::mat3 m = localToPixels;
  if (flipX || flipY) {
    glm::mat3 flip(1.f);
    flip[0][0] = flipX ? -1.f : 1.f;
    flip[1][1] = flipY ? -1.f : 1.f;
    // Multiplied on the right, the flip acts on local coordinates first, where the pivot is the
    // origin.
    m = m * flip;
  }
  DrawSprite(painter, *sprite_, m, drawMode, size_, context.Fogged(FinalColor()));
}

}  // namespace engine
