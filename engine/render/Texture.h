#pragma once
// A picture that can be drawn: its pixels live on the CPU, and every drawing back-end uploads
// them on first use (and again after a change). Sprites, glyphs and atlases are Textures.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Image.h"

namespace engine {

class Texture {
 public:
  explicit Texture(Image image, std::string name = {});
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  const std::string& name() const { return name_; }
  const Image& image() const { return image_; }
  int width() const { return released_ ? releasedSize_[0] : image_.width(); }
  int height() const { return released_ ? releasedSize_[1] : image_.height(); }

  // Replaces the pixels; back-ends upload them again before the next draw.
  void SetImage(Image image);
  // The pixels to change in place (on the drawing thread); uploaded again like SetImage.
  Image& EditImage();
  // Frees the pixels, keeping the size, once a back-end has its own copy of them: for a
  // texture that never changes again, drawn by that back-end only. A back-end without a copy
  // draws nothing with it.
  void ReleasePixels();
  bool released() const { return released_; }

  // Pixels for one region of a texture whose pixels live on a back-end only (`size` is the
  // whole texture's; a texture without pixels becomes such a texture): painted piece by piece
  // without ever holding the whole picture here. The back-end that draws it next makes it
  // (transparent where nothing is painted) and uploads the regions, which then leave; like
  // ReleasePixels, for a texture that only that back-end draws. A texture that holds pixels
  // takes the region into them instead.
  void AddRegion(glm::ivec2 size, int x, int y, Image pixels);
  struct Region {
    int x, y;
    Image pixels;
  };
  // The regions added since the last take (for the back-end uploading them).
  std::vector<Region> TakeRegions() const;

  // Identity and change count, which back-ends key their uploads by.
  std::uint64_t uid() const { return uid_; }
  std::uint64_t revision() const { return revision_; }

 private:
  Image image_;
  std::string name_;
  std::uint64_t uid_;
  std::uint64_t revision_ = 1;
  bool released_ = false;
  int releasedSize_[2] = {0, 0};
  mutable std::vector<Region> regions_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
