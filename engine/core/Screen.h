#pragma once
// The size of the screen in pixels: the window's drawable size, or the headless default.
namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  static bool fullScreen();
  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
  static void SetFullScreen(bool on);

  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;
};

}  // namespace engine
