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
};

class SpriteAtlas {
 public:
  explicit SpriteAtlas(int pageSize = 2048) : pageSize_(pageSize) {}

  // Queues a picture; a later source of the same name replaces an earlier one.
  void Add(SpriteSource source);
  // Packs every queued picture into pages and makes their sprites. Pictures larger than a
  // page get a texture of their own.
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
