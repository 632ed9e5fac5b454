#pragma once
// Sprites by name, packed into a few large textures (pages) so that drawing switches texture
// rarely. Pictures are added as Images with their sprite settings, then Pack() lays them out.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

struct SpriteSource {
  std::string name;
  Image image;    // the picture; `content` is the sprite's part of it
  RectI content;  // empty: the whole image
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

  // The queued pictures, taken out of the queue (for painting pictures apart from packing).
  std::vector<SpriteSource> TakePending();
  // A picture as packing puts it on a page: in its transparent padding, edges bled.
  static Image Padded(const SpriteSource& source);
  // Puts the painted pixels of a packed sprite that was laid out unpainted into its place
  // on its page (the same pixels packing it painted would have put there); false for a name
  // packed here never or already painted.
  bool Paint(const std::string& name, const Image& padded);
  // Where a sprite laid out unpainted goes: its page, the corner of its padded picture and
  // the page's size. Taken: the sprite counts as painted from then on, by whoever took it.
  // Empty for a name packed here never or already painted.
  struct Place {
    TexturePtr page;
    int x, y;
    glm::ivec2 pageSize;
  };
  std::optional<Place> TakeUnpainted(const std::string& name);

  // The sprite of that name, or null (with a warning naming it, once per name). A found
  // sprite is told to the find listener: what is looked up is what will be drawn.
  SpritePtr Find(const std::string& name) const;
  void SetFindListener(std::function<void(const std::string& name)> listener) { findListener_ = std::move(listener); }
  bool Has(const std::string& name) const { return sprites_.count(name) != 0; }
  std::vector<std::string> Names() const;
  const std::vector<TexturePtr>& pages() const { return pages_; }
  std::size_t size() const { return sprites_.size(); }

 private:
  int pageSize_;
  std::vector<SpriteSource> pending_;
  std::map<std::string, SpritePtr> sprites_;
  std::vector<TexturePtr> pages_;
  std::map<std::string, Place> unpainted_;  // each sprite laid out unpainted
  mutable std::map<std::string, bool> warned_;
  std::function<void(const std::string&)> findListener_;
};

}  // namespace engine
