#include "engine/render/Texture.h"

#include <atomic>

#include "engine/render/RenderDevice.h"

namespace engine {

namespace {
// Atomic: a worker thread may paint an atlas while the main thread makes textures.
std::atomic<std::uint64_t> nextTextureUid{1};
}

Texture::Texture(Image image, std::string name) : image_(std::move(image)), name_(std::move(name)), uid_(nextTextureUid++) {}

Texture::~Texture() { RenderDevice::ForgetTexture(uid_); }

void Texture::SetImage(Image image) {
  image_ = std::move(image);
  ++revision_;
}

Image& Texture::EditImage() {
  ++revision_;
  return image_;
}

}  // namespace engine
