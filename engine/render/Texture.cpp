/*
 * Holds a picture's pixels and raises a revision number when they change, so that back-ends can
 * tell an old upload from a current one. Once released, a texture reports a remembered size, and
 * added regions queue up until TakeRegions empties the list.
 */
#include "engine/render/Texture.h"

#include <atomic>

#include "engine/render/RenderDevice.h"

namespace engine {

namespace {
// Atomic: a worker thread may paint an atlas while the main thread makes textures.
std::atomic<std::uint64_t> nextTextureUid{1};
}  // namespace

Texture::Texture(Image image, std::string name)
    : image_(std::move(image)), name_(std::move(name)), uid_(nextTextureUid++) {}

Texture::~Texture() { RenderDevice::ForgetTexture(uid_); }

void Texture::SetImage(Image image) {
  image_ = std::move(image);
  released_ = false;
  ++revision_;
}

Image& Texture::EditImage() {
  released_ = false;
  ++revision_;
  return image_;
}

void Texture::ReleasePixels() {
  // A second call would otherwise overwrite the remembered size with that of the image already
  // emptied.
  if (released_) return;
  releasedSize_[0] = image_.width();
  releasedSize_[1] = image_.height();
  image_ = Image();
  released_ = true;
}

void Texture::AddRegion(glm::ivec2 size, int x, int y, Image pixels) {
  if (!released_ && !image_.empty()) {
    image_.Blit(pixels, x, y);
    ++revision_;
    return;
  }
  if (!released_) {
    releasedSize_[0] = size.x;
    releasedSize_[1] = size.y;
    released_ = true;
  }
  regions_.push_back({x, y, std::move(pixels)});
  ++revision_;
}

std::vector<Texture::Region> Texture::TakeRegions() const {
  std::vector<Region> taken;
  taken.swap(regions_);
  return taken;
}

}  // namespace engine
