#pragma once
// Sprites by name, packed into a few large textures (pages) so that drawing switches texture
// rarely. Pictures are added as Images with their sprite settings, then Pack() lays them out.
#include <map>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

struct SpriteSource {
  std::string name;
  Image image;                   // the picture; `content` is the sprite's part of it
  RectI content;                 // empty: the whole image
  glm::vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.f;
  glm::vec4 border{0, 0, 0, 0};
  // The picture's size; taken from `image` unless the image was left unpainted (layout only).
  int width = 0, height = 0;
};

class SpriteAtlas {
 public:
  explicit SpriteAtlas(int pageSize = 2048) : pageSize_(pageSize) {}

  // Queues a picture; a later source of the same name replaces an earlier one.
  void Add(SpriteSource source);
  // Packs every queued picture into pages and makes their sprites. Pictures larger than a
  // page get a texture of their own. A page that only unpainted pictures fill gets a texture
  // without pixels: the layout is the same as if they were painted, so the pixels of an atlas
  // packed from the same pictures painted can be set into it later.
  void Pack();

  // The sprite of that name, or null (with a warning naming it, once per name).
  SpritePtr Find(const std::string& name) const;
  bool Has(const std::string& name) const { return sprites_.count(name) != 0; }
  std::vector<std::string> Names() const;
  const std::vector<TexturePtr>& pages() const { return pages_; }
  std::size_t size() const { return sprites_.size(); }

 private:
  int pageSize_;
  std::vector<SpriteSource> pending_;
  std::map<std::string, SpritePtr> sprites_;
  std::vector<TexturePtr> pages_;
  mutable std::map<std::string, bool> warned_;
};

}  // namespace engine
