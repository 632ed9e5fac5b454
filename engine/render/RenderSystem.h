#pragma once
// The renderer of the frame loop: at the frame's render step it draws every camera's view of
// the live sprites (sky or background first, then sprites in sorting order), then the
// screen-space overlays (the UI canvases, developer tools) in rising order, and presents.
// Headless, a frame is drawn only when someone wants its pixels (a screenshot), on the
// software back-end at the screen's size.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class Camera;
class SoftwareRenderDevice;

class RenderSystem : public EngineSystem {
 public:
  RenderSystem();
  ~RenderSystem() override;

  // The running one (made on first use).
  static RenderSystem& Get();

  int Order() const override { return 100; }
  void Render() override;

  // The back-end to draw with; null returns to the built-in offscreen one. Not owned.
  void SetDevice(RenderDevice* device);
  RenderDevice& device();
  Painter& painter();

  // Draws one frame now into the screen of the device.
  void DrawFrame();
  // Draws the world as one camera sees it into the current target (no overlays).
  void DrawCamera(Camera& camera);

  // Screen-space drawing after the world, in rising `order` (equal orders: first added first).
  int AddOverlay(int order, std::function<void(Painter&)> draw);
  void RemoveOverlay(int id);

  // The screen as shown at the end of this frame (drawn now if this frame drew nothing yet).
  Image CaptureScreen();
  // Captures and writes a PNG; on failure returns false with a message naming the path.
  bool SaveScreenshot(const std::string& path, std::string* error = nullptr);
  // Writes a PNG of the next drawn frame (headless runs draw that frame for it). The outcome
  // is logged; `done` (optional) receives it.
  void RequestScreenshot(const std::string& path, std::function<void(bool ok, const std::string& error)> done = {});

  // Renderers drawn by the last frame (all cameras).
  int lastDrawCount() const { return lastDrawCount_; }
  std::uint64_t lastDrawnFrame() const { return lastDrawnFrame_; }

 private:
  struct Overlay {
    int id, order;
    std::function<void(Painter&)> draw;
  };
  struct Request {
    std::string path;
    std::function<void(bool, const std::string&)> done;
  };
  void EnsureDevice();

  RenderDevice* external_ = nullptr;
  std::unique_ptr<SoftwareRenderDevice> offscreen_;
  std::unique_ptr<Painter> painter_;
  RenderDevice* painterDevice_ = nullptr;
  std::vector<Overlay> overlays_;
  std::vector<Request> requests_;
  int nextOverlayId_ = 1;
  int lastDrawCount_ = 0;
  std::uint64_t lastDrawnFrame_ = 0;
  bool frameReadable_ = false;
};

}  // namespace engine
