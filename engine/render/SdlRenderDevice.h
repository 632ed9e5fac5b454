#pragma once
// The windowed back-end: SDL's 2D renderer (hardware accelerated where the system has it).
// Textures are filtered linearly; triangles go through SDL_RenderGeometry.
#include <map>
#include <vector>

#include "engine/render/RenderDevice.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class SdlRenderDevice final : public RenderDevice {
 public:
  // Creates a renderer for the window (vsync when asked). Check ok() afterwards: on failure
  // error() says why.
  SdlRenderDevice(SDL_Window* window, bool vsync);
  ~SdlRenderDevice() override;

  bool ok() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }
  SDL_Renderer* renderer() const { return renderer_; }

  const char* Name() const override { return "sdl"; }
  glm::ivec2 ScreenSize() const override;
  TextureId CreateRenderTarget(int width, int height) override;
  void DestroyTexture(TextureId id) override;
  glm::ivec2 TextureSize(TextureId id) const override;
  void SetRenderTarget(TextureId target) override;
  void SetClipRect(std::optional<RectI> clip) override;
  void Clear(Color color) override;
  void DrawTriangles(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) override;
  Image ReadPixels() override;
  void Present() override;

 protected:
  TextureId UploadTexture(const Image& image) override;
  void UpdateTexture(TextureId id, const Image& image) override;
  TextureId CreateBlankTexture(int width, int height) override;
  void UpdateTextureRegion(TextureId id, int x, int y, const Image& pixels) override;

 private:
  struct Entry {
    SDL_Texture* texture;
    int width, height;
  };
  TextureId Add(SDL_Texture* texture, int width, int height);

  SDL_Renderer* renderer_ = nullptr;
  std::string error_;
  std::map<TextureId, Entry> textures_;
  TextureId nextId_ = 1;
  std::vector<unsigned char> scratch_;
};

}  // namespace engine
