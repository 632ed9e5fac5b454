#pragma once
// The size of the screen in pixels: the window's drawable size, or the headless default.
namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  // Pixels per point: the window's pixels per unit of its size (a browser's CSS pixel, a
  // desktop's logical pixel), 1 without a window.
  static float pointScale();
  static bool fullScreen();
  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
  static void SetPointScale(float pixelsPerPoint);
  static void SetFullScreen(bool on);

  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;
};

}  // namespace engine
