#include "engine/core/Screen.h"

namespace engine {
namespace {
struct ScreenState {
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
  float dpi = 96.f;
  bool fullScreen = false;
};
ScreenState& State() {
  static ScreenState s;
  return s;
}
}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
float Screen::dpi() { return State().dpi; }
bool Screen::fullScreen() { return State().fullScreen; }
void Screen::SetSize(int w, int h) {
  if (w > 0 && h > 0) {
    State().width = w;
    State().height = h;
  }
}
void Screen::SetDpi(float dpi) { State().dpi = dpi; }
void Screen::SetFullScreen(bool on) { State().fullScreen = on; }

}  // namespace engine
