/*
 * Holds an RGBA picture as one array of rows without padding, and cuts, pastes, recolours, loads
 * and saves it. Blit and Crop clip to the picture first and then copy row by row. Files go through
 * SDL surfaces, whose rows may be padded, so FromSurface and ToSurface also copy by rows. Failures
 * come back as an empty image, null or false, and the file methods add a message if the caller
 * passed a string for it.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

namespace {
// Rounds to the nearest step after clamping: 0.5 gives 127.5 and so 128, and 1.7 gives 255.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
}  // namespace

Rgba8 Rgba8::From(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// Negative sizes become 0. The pixel count uses the clamped members, so width_ and height_ must
// stay declared before pixels_.
Image::Image(int width, int height, Rgba8 fill)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * height_, fill) {}

void Image::Fill(Rgba8 value) { std::fill(pixels_.begin(), pixels_.end(), value); }

// Overwrites the pixels, alpha included; nothing is blended.
void Image::Blit(const Image& src, int x, int y) {
  RectI dst = RectI{x, y, src.width(), src.height()}.Intersect({0, 0, width_, height_});
  for (int row = dst.y; row < dst.y + dst.h; ++row) {
    // Skips what was clipped off: a source 4 wide placed at x = -1 has dst.x = 0 and dst.w = 3,
    // and is read from column 0 - (-1) = 1.
    const Rgba8* from = &src.at(dst.x - x, row - y);
    std::copy(from, from + dst.w, &at(dst.x, row));
  }
}

Image Image::Crop(const RectI& rect) const {
  // A rectangle reaching outside gives a smaller image, not a padded one.
  RectI r = rect.Intersect({0, 0, width_, height_});
  Image out(r.w, r.h);
  for (int row = 0; row < r.h; ++row) {
    const Rgba8* from = &at(r.x, r.y + row);
    std::copy(from, from + r.w, &out.at(0, row));
  }
  return out;
}

// Gives transparent pixels the average colour of their neighbours while alpha stays 0, so that
// filtered sampling at a sprite's edge does not mix in black. Each pass carries the colour one
// pixel further out.
void Image::BleedEdges(int passes) {
  std::vector<Rgba8> next;
  for (int pass = 0; pass < passes; ++pass) {
    // Reads from pixels_ and writes to the copy, so a pixel filled in this pass does not feed its
    // neighbours and the result does not depend on the scan order.
    next = pixels_;
    bool changed = false;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        if (at(x, y).a != 0) continue;
        int r = 0, g = 0, b = 0, n = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            int nx = x + dx, ny = y + dy;
            if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
            const Rgba8& p = at(nx, ny);
            // Visible pixels, or pixels already bled in an earlier pass (colour but no alpha).
            if (p.a == 0 && p.r == 0 && p.g == 0 && p.b == 0) continue;
            r += p.r;
            g += p.g;
            b += p.b;
            ++n;
          }
        }
        if (n == 0) continue;
        Rgba8& out = next[static_cast<std::size_t>(y) * width_ + x];
        // Whole-number average, rounded down: reds of 200 and 101 give 301 / 2 = 150.
        out = {static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n), static_cast<std::uint8_t>(b / n), 0};
        changed = true;
      }
    }
    pixels_.swap(next);
    // If no transparent pixel had a coloured neighbour, as in a fully opaque image, further passes
    // would find none either.
    if (!changed) break;
  }
}

Image Image::FromSurface(SDL_Surface* surface) {
  if (surface == nullptr) return {};
  // RGBA32 means the bytes R, G, B, A in memory on any machine, which the raw row copy below
  // relies on. The caller's surface is left as it is and stays the caller's to free.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (rgba == nullptr) return {};
  Image out(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
    std::copy(row, row + rgba->w * 4, reinterpret_cast<std::uint8_t*>(&out.at(0, y)));
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return out;
}

// The caller must free the result. SDL gets at least 1x1, so an empty image becomes a single blank
// pixel.
SDL_Surface* Image::ToSurface() const {
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width_), std::max(1, height_), 32, SDL_PIXELFORMAT_RGBA32);
  if (s == nullptr) return nullptr;
  SDL_LockSurface(s);
  for (int y = 0; y < height_; ++y) {
    auto* row = static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    const auto* from = reinterpret_cast<const std::uint8_t*>(&at(0, y));
    std::copy(from, from + width_ * 4, row);
  }
  SDL_UnlockSurface(s);
  return s;
}

bool Image::SavePng(const std::string& path, std::string* error) const {
  auto fail = [&](const std::string& why) {
    if (error) *error = "cannot write PNG \"" + path + "\": " + why;
    return false;
  };
  // Checked first, because ToSurface would turn an empty image into a one-pixel picture.
  if (empty()) return fail("the image is empty");
  SDL_Surface* surface = ToSurface();
  if (surface == nullptr) return fail(SDL_GetError());
  // Written beside the target and renamed, so a failed write leaves no partial file.
  const std::string temp = path + ".part";
  const int rc = IMG_SavePNG(surface, temp.c_str());
  SDL_FreeSurface(surface);
  if (rc != 0) {
    // Copied before the clean-up, since SDL's message lives in a buffer that later calls can
    // overwrite.
    std::string why = SDL_GetError();
    std::remove(temp.c_str());
    return fail(why);
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    // Read before std::remove, which may change errno.
    const std::string why = std::strerror(errno);
    std::remove(temp.c_str());
    return fail(why);
  }
  return true;
}

Image Image::LoadPng(const std::string& path, std::string* error) {
  // IMG_Load recognises the format itself, so other kinds it supports load too; FromSurface then
  // brings them all to RGBA.
  SDL_Surface* s = IMG_Load(path.c_str());
  if (s == nullptr) {
    if (error) *error = "cannot read image \"" + path + "\": " + SDL_GetError();
    return {};
  }
  Image out = FromSurface(s);
  SDL_FreeSurface(s);
  return out;
}

}  // namespace engine
