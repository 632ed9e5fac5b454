#pragma once
// A picture that can be drawn: its pixels live on the CPU, and every drawing back-end uploads
// them on first use (and again after a change). Sprites, glyphs and atlases are Textures.
#include <cstdint>
#include <memory>
#include <string>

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
  int width() const { return image_.width(); }
  int height() const { return image_.height(); }

  // Replaces the pixels; back-ends upload them again before the next draw.
  void SetImage(Image image);
  // The pixels to change in place (on the drawing thread); uploaded again like SetImage.
  Image& EditImage();

  // Identity and change count, which back-ends key their uploads by.
  std::uint64_t uid() const { return uid_; }
  std::uint64_t revision() const { return revision_; }

 private:
  Image image_;
  std::string name_;
  std::uint64_t uid_;
  std::uint64_t revision_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
