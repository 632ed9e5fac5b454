#include "engine/render/SpriteRenderer.h"

#include "engine/render/art/ProceduralArt.h"

namespace engine {

void SpriteRenderer::SetSprite(SpritePtr sprite) {
  sprite_ = std::move(sprite);
  if (sprite_ && !sizeSet_) size_ = sprite_->size();
}

void SpriteRenderer::SetSprite(const std::string& name) { SetSprite(ProceduralArt::Shared().Find(name)); }

Color SpriteRenderer::FinalColor() const { return sharedMaterial ? color * sharedMaterial->color : color; }

RectF SpriteRenderer::LocalBounds() const {
  if (!sprite_) return {};
  return SpriteLocalRect(*sprite_, drawMode, size_);
}

}  // namespace engine
