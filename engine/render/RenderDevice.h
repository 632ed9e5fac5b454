#pragma once
// The one drawing interface of the engine. A back-end draws textured, coloured triangles into
// the screen or into a render target, clipped to a rectangle, and reads its pixels back.
// Everything else (sprites, shapes, text, the UI) is built on top of it by `Painter`.
//
// Back-ends: `SdlRenderDevice` (SDL's renderer, in a window) and `SoftwareRenderDevice`
// (offscreen, deterministic, no display needed).
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>

#include <glm/vec2.hpp>

#include "engine/render/Image.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture.h"

namespace engine {

class RenderDevice {
 public:
  RenderDevice();
  virtual ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  virtual const char* Name() const = 0;

  // Size in pixels of the screen (the window's drawable, or the offscreen frame).
  virtual glm::ivec2 ScreenSize() const = 0;
  // Size in pixels of what is drawn into now: the screen or the bound render target.
  glm::ivec2 TargetSize() const;

  // The back-end's texture for a Texture: uploaded on first use and after each change.
  TextureId Use(const Texture& texture);
  // True when the next Use() must upload (first use, or changed since).
  bool NeedsUpload(const Texture& texture) const;

  // Render targets: textures that can be drawn into and then drawn like any texture.
  virtual TextureId CreateRenderTarget(int width, int height) = 0;
  virtual void DestroyTexture(TextureId id) = 0;
  virtual glm::ivec2 TextureSize(TextureId id) const = 0;
  // kNoTexture binds the screen again.
  virtual void SetRenderTarget(TextureId target) = 0;
  TextureId renderTarget() const { return target_; }

  // Drawing is clipped to this rectangle of the current target (none: the whole target).
  virtual void SetClipRect(std::optional<RectI> clip) = 0;

  virtual void Clear(Color color) = 0;
  // Triangles (three indices each) blended over the target with straight alpha; the
  // texture's colour is multiplied by the vertex colour. kNoTexture draws vertex colour only.
  virtual void DrawTriangles(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) = 0;

  // The pixels of the current target, top row first.
  virtual Image ReadPixels() = 0;
  // Shows the finished frame (nothing to do offscreen).
  virtual void Present() = 0;

  // Called when a Texture is destroyed: frees its upload on every live device.
  static void ForgetTexture(std::uint64_t uid);

 protected:
  virtual TextureId UploadTexture(const Image& image) = 0;
  virtual void UpdateTexture(TextureId id, const Image& image) = 0;
  // For textures whose pixels live here only: a transparent texture, and a region of it
  // replaced with `pixels` (its top-left corner at x, y).
  virtual TextureId CreateBlankTexture(int width, int height) = 0;
  virtual void UpdateTextureRegion(TextureId id, int x, int y, const Image& pixels) = 0;
  TextureId target_ = kNoTexture;

 private:
  struct Upload {
    TextureId id;
    std::uint64_t revision;
    int width, height;
  };
  TextureId UseRegions(const Texture& texture);
  std::unordered_map<std::uint64_t, Upload> uploads_;
};

}  // namespace engine
