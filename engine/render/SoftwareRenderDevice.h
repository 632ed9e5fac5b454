#pragma once
// The offscreen back-end: a deterministic triangle rasteriser over CPU images. It needs no
// display, so headless runs, tests and benchmarks draw with it; the same input gives the same
// pixels on every run. Vertices snap to 1/256 pixel and edges follow the top-left rule, so
// triangles that share an edge never blend a pixel twice.
#include <map>
#include <memory>

#include "engine/render/RenderDevice.h"

namespace engine {

class SoftwareRenderDevice final : public RenderDevice {
 public:
  SoftwareRenderDevice(int width, int height);
  ~SoftwareRenderDevice() override;

  const char* Name() const override { return "software"; }
  glm::ivec2 ScreenSize() const override { return {screen_.width(), screen_.height()}; }
  // Resizes the screen (its pixels are cleared).
  void Resize(int width, int height);

  TextureId CreateRenderTarget(int width, int height) override;
  void DestroyTexture(TextureId id) override;
  glm::ivec2 TextureSize(TextureId id) const override;
  void SetRenderTarget(TextureId target) override;
  void SetClipRect(std::optional<RectI> clip) override;
  void Clear(Color color) override;
  void DrawTriangles(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) override;
  Image ReadPixels() override;
  void Present() override {}

  // The screen's pixels as drawn so far.
  const Image& screen() const { return screen_; }

 protected:
  TextureId UploadTexture(const Image& image) override;
  void UpdateTexture(TextureId id, const Image& image) override;
  TextureId CreateBlankTexture(int width, int height) override;
  void UpdateTextureRegion(TextureId id, int x, int y, const Image& pixels) override;

 private:
  Image& Target();
  void RasteriseClipped(const Image* texture, const Vertex& a, const Vertex& b, const Vertex& c);
  void Rasterise(const Image* texture, const Vertex& a, const Vertex& b, const Vertex& c);

  Image screen_;
  std::map<TextureId, Image> textures_;
  TextureId nextId_ = 1;
  std::optional<RectI> clip_;
};

}  // namespace engine
