#include "engine/render/RenderDevice.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
// Every device alive, so a Texture's end can free its uploads (everything runs on the main
// thread). Never destroyed: textures held by statics are freed after other statics are gone.
std::vector<RenderDevice*>& LiveDevices() {
  static auto* devices = new std::vector<RenderDevice*>();
  return *devices;
}
}  // namespace

RenderDevice::RenderDevice() { LiveDevices().push_back(this); }

RenderDevice::~RenderDevice() {
  auto& live = LiveDevices();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

glm::ivec2 RenderDevice::TargetSize() const { return target_ == kNoTexture ? ScreenSize() : TextureSize(target_); }

TextureId RenderDevice::Use(const Texture& texture) {
  auto it = uploads_.find(texture.uid());
  if (it != uploads_.end() && it->second.revision == texture.revision()) return it->second.id;
  if (texture.released()) return UseRegions(texture);
  if (texture.image().empty()) return kNoTexture;
  if (it != uploads_.end()) {
    Upload& up = it->second;
    if (up.width == texture.width() && up.height == texture.height()) {
      UpdateTexture(up.id, texture.image());
    } else {
      DestroyTexture(up.id);
      up.id = UploadTexture(texture.image());
      up.width = texture.width();
      up.height = texture.height();
    }
    up.revision = texture.revision();
    return up.id;
  }
  TextureId id = UploadTexture(texture.image());
  if (id != kNoTexture) uploads_[texture.uid()] = {id, texture.revision(), texture.width(), texture.height()};
  return id;
}

// A texture whose pixels live here only: made on its first painted region, then each region
// that arrives is uploaded on its own.
TextureId RenderDevice::UseRegions(const Texture& texture) {
  auto it = uploads_.find(texture.uid());
  const std::vector<Texture::Region> regions = texture.TakeRegions();
  if (it == uploads_.end()) {
    if (regions.empty()) return kNoTexture;
    const TextureId id = CreateBlankTexture(texture.width(), texture.height());
    if (id == kNoTexture) return kNoTexture;
    it = uploads_.emplace(texture.uid(), Upload{id, 0, texture.width(), texture.height()}).first;
  }
  for (const Texture::Region& region : regions) UpdateTextureRegion(it->second.id, region.x, region.y, region.pixels);
  it->second.revision = texture.revision();
  return it->second.id;
}

bool RenderDevice::NeedsUpload(const Texture& texture) const {
  auto it = uploads_.find(texture.uid());
  return it == uploads_.end() || it->second.revision != texture.revision();
}

void RenderDevice::ForgetTexture(std::uint64_t uid) {
  for (RenderDevice* device : LiveDevices()) {
    auto it = device->uploads_.find(uid);
    if (it == device->uploads_.end()) continue;
    device->DestroyTexture(it->second.id);
    device->uploads_.erase(it);
  }
}

}  // namespace engine
