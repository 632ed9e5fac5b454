/*
 * Opens an SDL window with its render device and switches it between windowed and full screen.
 * Open builds the window step by step; when a step fails it returns null, and the destructor
 * undoes what was already made. Full screen is entered in one of two ways, and byHand_ remembers
 * which, so that leaving reverses the same one. SyncScreen runs after opening and after a switch
 * to pass the new measurements to Screen.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/render/art/ProceduralArt.h"

namespace engine {

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<Window> {
    if (error) *error = why;
    return nullptr;
  };
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  // Touch and mouse stay apart: the input source takes the first touch itself.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("cannot start SDL video: ") + SDL_GetError());
  std::unique_ptr<Window> w(new Window());
  w->videoStarted_ = true;  // from here on the destructor undoes the start, even on failure
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, flags);
  if (w->window_ == nullptr) return fail(std::string("cannot open the window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(w->window_, 180, 320);
  // The game's own icon in the title bar and the task switcher, installed or not.
  if (SDL_Surface* icon = ProceduralArt::AppIcon(64).ToSurface()) {
    SDL_SetWindowIcon(w->window_, icon);
    // SDL keeps its own copy of the icon, so the surface can go at once.
    SDL_FreeSurface(icon);
  }
  w->device_ = std::make_unique<SdlRenderDevice>(w->window_, options.vsync);
  if (!w->device_->ok()) return fail(w->device_->error());
  if (options.fullScreen) w->EnterFullScreen();
  w->SyncScreen();
  return w;
}

Window::~Window() {
  // The order matters: the device was made on the window, and the window needs the video
  // subsystem.
  device_.reset();
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::drawableSize() const {
  int w = 0, h = 0;
  if (device_ && device_->ok()) {
    const glm::ivec2 s = device_->ScreenSize();
    if (s.x > 0 && s.y > 0) return s;
  }
  SDL_GetWindowSizeInPixels(window_, &w, &h);
  return {w, h};
}

glm::ivec2 Window::windowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

// A window of 800 × 600 points backed by 1600 × 1200 pixels gives {2, 2}. An empty window gives
// {1, 1} instead of dividing by zero.
glm::vec2 Window::pixelScale() const {
  const glm::ivec2 px = drawableSize(), pt = windowSize();
  if (pt.x <= 0 || pt.y <= 0) return {1, 1};
  return {static_cast<float>(px.x) / pt.x, static_cast<float>(px.y) / pt.y};
}

void Window::SetFullScreen(bool on) {
  // Entering twice would save the full-screen rectangle as the windowed one, and leaving could
  // then not restore the window.
  if (on == fullScreen_) return;
  if (on) EnterFullScreen();
  else LeaveFullScreen();
  SyncScreen();
}

void Window::EnterFullScreen() {
  SDL_Rect display;
  // SDL reports an unknown display as a negative index, which becomes display 0. If the bounds
  // cannot be read, the window stays as it was and fullScreen_ stays false.
  if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) != 0) return;
  SDL_GetWindowPosition(window_, &windowedPosition_.x, &windowedPosition_.y);
  windowedSize_ = windowSize();
  fullScreen_ = true;
  // A window manager frames the window: it knows the desktop full-screen mode.
  int top = 0, left = 0, bottom = 0, right = 0;
  // Borders that cannot be read, or that are all zero, count as no window manager; the window is
  // then stretched over the display by the calls below.
  byHand_ = SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0 || top + left + bottom + right == 0;
  if (!byHand_) {
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  SDL_SetWindowBordered(window_, SDL_FALSE);
  SDL_SetWindowResizable(window_, SDL_FALSE);
  SDL_SetWindowPosition(window_, display.x, display.y);
  SDL_SetWindowSize(window_, display.w, display.h);
  SDL_RaiseWindow(window_);
}

void Window::LeaveFullScreen() {
  if (byHand_) {
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowResizable(window_, SDL_TRUE);
  } else {
    SDL_SetWindowFullscreen(window_, 0);
  }
  if (windowedSize_.x > 0 && windowedSize_.y > 0) {
    SDL_SetWindowSize(window_, windowedSize_.x, windowedSize_.y);
    SDL_SetWindowPosition(window_, windowedPosition_.x, windowedPosition_.y);
  }
  fullScreen_ = false;
}

void Window::SyncScreen() {
  const glm::ivec2 s = drawableSize();
  if (s.x > 0 && s.y > 0) Screen::SetSize(s.x, s.y);
  Screen::SetFullScreen(fullScreen());
  Screen::SetPointScale(pixelScale().x);
  float dpi = 0;
  // The display's density is scaled to drawable pixels: 96 at a scale of 2 is passed on as 192. A
  // failed query leaves the earlier value in Screen.
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi, nullptr, nullptr) == 0 && dpi > 0)
    Screen::SetDpi(dpi * pixelScale().x);
}

}  // namespace engine
