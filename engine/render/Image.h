#pragma once
// A CPU-side RGBA8 picture with straight (not premultiplied) alpha: what procedural art is
// drawn into, what textures are made from, and what a screenshot reads back.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/RenderTypes.h"

struct SDL_Surface;

namespace engine {

struct Rgba8 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Rgba8&, const Rgba8&) = default;
  static Rgba8 From(const Color& c);
  Color ToColor() const { return Color::FromRgba8(r, g, b, a); }
};

class Image {
 public:
  Image() = default;
  Image(int width, int height, Rgba8 fill = {});

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }
  Rgba8* data() { return pixels_.data(); }
  const Rgba8* data() const { return pixels_.data(); }

  Rgba8& at(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  const Rgba8& at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  Color GetPixel(int x, int y) const { return at(x, y).ToColor(); }

  void Fill(Rgba8 value);
  // Copies `src` with its top-left corner at (x, y), replacing what was there.
  void Blit(const Image& src, int x, int y);
  Image Crop(const RectI& rect) const;

  // Gives fully transparent pixels the colour of their visible neighbours (alpha stays 0),
  // so that filtering at a shape's edge never pulls in black.
  void BleedEdges(int passes = 2);

  // Converts from and to SDL surfaces (any pixel format in, RGBA32 out). The returned
  // surface is the caller's to free.
  static Image FromSurface(SDL_Surface* surface);
  SDL_Surface* ToSurface() const;

  // Writes a PNG. On failure returns false and puts the reason (naming the path) in *error;
  // nothing is written then.
  bool SavePng(const std::string& path, std::string* error = nullptr) const;
  static Image LoadPng(const std::string& path, std::string* error = nullptr);

 private:
  int width_ = 0, height_ = 0;
  std::vector<Rgba8> pixels_;
};

}  // namespace engine
