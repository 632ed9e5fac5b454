/*
 * Draws through an SDL renderer, keeping textures and render targets together in one map from id
 * to SDL texture and size. The constructor either creates the renderer or leaves it null with the
 * reason in error_, after which drawing does nothing and creating a texture gives kNoTexture. New
 * textures pass through NewTexture and then Add, which hands out the id. SetRenderTarget chooses
 * where Clear, DrawTriangles and ReadPixels work, and Present shows the finished screen. The
 * device owns the renderer and the textures in the map.
 */
#include "engine/render/SdlRenderDevice.h"

#include <algorithm>
#include <string_view>

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Clamps, then rounds to the nearest step: 0.5 gives 128, and anything above 1 gives 255.
Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

// An RGBA texture, or null with the reason logged (`what` names the kind).
SDL_Texture* NewTexture(SDL_Renderer* renderer, int access, int width, int height, const char* what) {
  // RGBA32 fixes the order of the bytes in memory on every machine, so an image's bytes can be
  // uploaded and read back without conversion.
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, access, width, height);
  if (t == nullptr) Log::Error(std::string("cannot create ") + what + ": " + SDL_GetError());
  return t;
}
}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Window* window, bool vsync) {
  // Display-less video drivers have no GPU: go straight to SDL's software renderer instead of
  // probing (and unloading) the GL drivers.
  const char* video = SDL_GetCurrentVideoDriver();
  if (video != nullptr && (std::string_view(video) == "dummy" || std::string_view(video) == "offscreen"))
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  Uint32 flags = SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  // An accelerated driver is tried first, then any driver with the same other flags. Target
  // textures are demanded both times because CreateRenderTarget depends on them.
  renderer_ = SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_ACCELERATED);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window, -1, flags);
  if (renderer_ == nullptr) {
    error_ = std::string("cannot create the SDL renderer: ") + SDL_GetError();
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Textures go before the renderer: SDL frees a renderer's remaining textures along with it, so
// destroying them afterwards would use dead pointers.
SdlRenderDevice::~SdlRenderDevice() {
  for (auto& [id, entry] : textures_) SDL_DestroyTexture(entry.texture);
  textures_.clear();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
}

// The size is in pixels, which can be more than the window's size in points on a high-density
// display; without a renderer it is 0 by 0.
glm::ivec2 SdlRenderDevice::ScreenSize() const {
  int w = 0, h = 0;
  if (renderer_ != nullptr) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {w, h};
}

// Takes over the texture. Ids count up from 1 and are not handed out again after DestroyTexture,
// which leaves 0 to mean kNoTexture.
TextureId SdlRenderDevice::Add(SDL_Texture* texture, int width, int height) {
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  const TextureId id = nextId_++;
  textures_[id] = {texture, width, height};
  return id;
}

TextureId SdlRenderDevice::UploadTexture(const Image& image) {
  if (renderer_ == nullptr) return kNoTexture;
  SDL_Texture* t = NewTexture(renderer_, SDL_TEXTUREACCESS_STATIC, image.width(), image.height(), "a texture");
  if (t == nullptr) return kNoTexture;
  SDL_UpdateTexture(t, nullptr, image.data(), image.width() * 4);
  return Add(t, image.width(), image.height());
}

void SdlRenderDevice::UpdateTexture(TextureId id, const Image& image) {
  auto it = textures_.find(id);
  // The null rectangle means the whole texture, so the image must have the size the texture was
  // created with. An unknown id is ignored.
  if (it != textures_.end()) SDL_UpdateTexture(it->second.texture, nullptr, image.data(), image.width() * 4);
}

TextureId SdlRenderDevice::CreateBlankTexture(int width, int height) {
  if (renderer_ == nullptr || width <= 0 || height <= 0) return kNoTexture;
  SDL_Texture* t = NewTexture(renderer_, SDL_TEXTUREACCESS_STATIC, width, height, "a texture");
  if (t == nullptr) return kNoTexture;
  // A new texture's pixels are undefined: cleared a band of rows at a time, so that no
  // picture of the whole texture is ever made here.
  constexpr int kBandRows = 32;
  // One zeroed band serves for every step: at 1024 pixels wide it takes 128 KB, where a 1024 by
  // 1024 picture would take 4 MB.
  const std::vector<Uint8> band(
      static_cast<std::size_t>(width) * 4 * static_cast<std::size_t>(std::min(height, kBandRows)), 0);
  for (int y = 0; y < height; y += kBandRows) {
    // The last band is cut to the rows left: a height of 70 is cleared as 32, 32 and 6.
    const SDL_Rect rows{0, y, width, std::min(kBandRows, height - y)};
    SDL_UpdateTexture(t, &rows, band.data(), width * 4);
  }
  return Add(t, width, height);
}

void SdlRenderDevice::UpdateTextureRegion(TextureId id, int x, int y, const Image& pixels) {
  auto it = textures_.find(id);
  if (it == textures_.end() || pixels.empty()) return;
  const SDL_Rect area{x, y, pixels.width(), pixels.height()};
  // The row length is that of the patch, not of the texture, since it describes the source pixels.
  SDL_UpdateTexture(it->second.texture, &area, pixels.data(), pixels.width() * 4);
}

TextureId SdlRenderDevice::CreateRenderTarget(int width, int height) {
  if (renderer_ == nullptr || width <= 0 || height <= 0) return kNoTexture;
  // SDL can draw only into textures made with target access. The pixels are not cleared here, so
  // clear the target before blending into it.
  SDL_Texture* t = NewTexture(renderer_, SDL_TEXTUREACCESS_TARGET, width, height, "a render target");
  if (t == nullptr) return kNoTexture;
  return Add(t, width, height);
}

void SdlRenderDevice::DestroyTexture(TextureId id) {
  auto it = textures_.find(id);
  if (it == textures_.end()) return;
  // Drawing goes back to the screen first, so neither SDL nor target_ is left holding the
  // destroyed texture.
  if (id == target_) SetRenderTarget(kNoTexture);
  SDL_DestroyTexture(it->second.texture);
  textures_.erase(it);
}

glm::ivec2 SdlRenderDevice::TextureSize(TextureId id) const {
  auto it = textures_.find(id);
  return it == textures_.end() ? glm::ivec2{0, 0} : glm::ivec2{it->second.width, it->second.height};
}

void SdlRenderDevice::SetRenderTarget(TextureId target) {
  auto it = textures_.find(target);
  // An unknown id selects the screen. The iterator is used below only when target_ is not
  // kNoTexture, which means the lookup succeeded.
  target_ = it == textures_.end() ? kNoTexture : target;
  if (renderer_ != nullptr) SDL_SetRenderTarget(renderer_, target_ == kNoTexture ? nullptr : it->second.texture);
}

void SdlRenderDevice::SetClipRect(std::optional<RectI> clip) {
  if (renderer_ == nullptr) return;
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  // SDL treats an empty clip rectangle as "no clipping"; clip to a point outside instead.
  SDL_Rect r{clip->x, clip->y, std::max(0, clip->w), std::max(0, clip->h)};
  // A negative size was raised to 0 above, so a clip of width -3 also ends up here and hides
  // everything.
  if (r.w == 0 || r.h == 0) r = {-2, -2, 1, 1};
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderDevice::Clear(Color color) {
  if (renderer_ == nullptr) return;
  SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
  SDL_RenderClear(renderer_);
}

void SdlRenderDevice::DrawTriangles(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) {
  if (renderer_ == nullptr || vertices.empty()) return;
  SDL_Texture* tex = nullptr;
  if (texture != kNoTexture) {
    auto it = textures_.find(texture);
    // An unknown id draws nothing; carrying on with a null texture would paint plain vertex
    // colours instead.
    if (it == textures_.end()) return;
    tex = it->second.texture;
  }
  // SDL_Vertex is laid out differently from ours (8-bit colour): convert into a scratch buffer.
  scratch_.resize(vertices.size() * sizeof(SDL_Vertex));
  // The pointer is taken after the resize, which may move the buffer. Being a member, scratch_
  // keeps its capacity from call to call, so repeated draws need not allocate.
  auto* out = reinterpret_cast<SDL_Vertex*>(scratch_.data());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Vertex& v = vertices[i];
    out[i] = {{v.position.x, v.position.y},
              {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)},
              {v.uv.x, v.uv.y}};
  }
  SDL_RenderGeometry(renderer_, tex, out, static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

// Reads the current target, which need not be the screen. Read the screen before Present, since
// SDL leaves the back buffer undefined afterwards. A failed read is logged and returns an empty
// image.
Image SdlRenderDevice::ReadPixels() {
  const glm::ivec2 size = TargetSize();
  Image out(size.x, size.y);
  if (renderer_ == nullptr || out.empty()) return out;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), size.x * 4) != 0) {
    Log::Error(std::string("cannot read the screen's pixels: ") + SDL_GetError());
    return {};
  }
  return out;
}

void SdlRenderDevice::Present() {
  if (renderer_ != nullptr) SDL_RenderPresent(renderer_);
}

}  // namespace engine
