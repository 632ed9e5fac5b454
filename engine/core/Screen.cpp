/*
 * Keeps one process-wide record of the screen's measures, which the setters overwrite and the
 * getters read back, starting from the headless defaults.
 */
#include "engine/core/Screen.h"

namespace engine {
namespace {
struct ScreenState {
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
  float dpi = 96.f;
  float pointScale = 1.f;
  bool fullScreen = false;
};
// Built on first use, so static initialisers in other sources can already call it.
ScreenState& ScreenData() {
  static ScreenState s;
  return s;
}
}  // namespace

int Screen::width() { return ScreenData().width; }
int Screen::height() { return ScreenData().height; }
float Screen::dpi() { return ScreenData().dpi; }
float Screen::pointScale() { return ScreenData().pointScale; }
bool Screen::fullScreen() { return ScreenData().fullScreen; }
void Screen::SetSize(int w, int h) {
  // Both sides change or neither: 0 x 600 keeps the old size whole.
  if (w > 0 && h > 0) {
    ScreenData().width = w;
    ScreenData().height = h;
  }
}
void Screen::SetDpi(float dpi) { ScreenData().dpi = dpi; }
void Screen::SetPointScale(float pixelsPerPoint) {
  // NaN fails this test too, so the scale stays above zero.
  if (pixelsPerPoint > 0) ScreenData().pointScale = pixelsPerPoint;
}
void Screen::SetFullScreen(bool on) { ScreenData().fullScreen = on; }

}  // namespace engine
