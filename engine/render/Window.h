#pragma once
// The game's window: resizable, portrait 9:16 (540×960) by default, high-DPI aware, full
// screen on F11, drawn with the SDL renderer back-end. It keeps engine::Screen at the size of
// its drawable in pixels.
//
// Full screen is the desktop full-screen mode under a window manager (one that frames the
// window). Without one, that mode leaves the X window at its old size while SDL reports the
// display's, so there the window makes itself a borderless window over the whole display.
// Leaving full screen puts back the window's size and place.
#include <memory>
#include <string>

#include "engine/render/SdlRenderDevice.h"

struct SDL_Window;

namespace engine {

struct WindowOptions {
  std::string title = "Pawbridge";
  int width = 540, height = 960;  // in window points (the drawable may have more pixels)
  bool vsync = true;
  bool fullScreen = false;
};

class Window {
 public:
  // Opens the window; on failure returns null and says why in *error.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* handle() const { return window_; }
  SdlRenderDevice& device() { return *device_; }

  // Size of the drawable in pixels, and the window's size in points.
  glm::ivec2 drawableSize() const;
  glm::ivec2 windowSize() const;
  // Pixels per window point (2 on a typical high-DPI screen).
  glm::vec2 pixelScale() const;

  bool fullScreen() const { return fullScreen_; }
  void SetFullScreen(bool on);
  void ToggleFullScreen() { SetFullScreen(!fullScreen()); }

  // Updates engine::Screen after a resize (the input source calls it on size events).
  void SyncScreen();

 private:
  Window() = default;
  void EnterFullScreen();
  void LeaveFullScreen();
  SDL_Window* window_ = nullptr;
  bool videoStarted_ = false;
  bool fullScreen_ = false;
  bool byHand_ = false;                                     // full screen as a borderless window sized to the display
  glm::ivec2 windowedPosition_{0, 0}, windowedSize_{0, 0};  // to return to from full screen
  std::unique_ptr<SdlRenderDevice> device_;
};

}  // namespace engine
