#pragma once
// The X display can go away under the game: its window destroyed from outside (no close
// request), or the connection killed. Xlib's own handlers print an error and exit with status 1,
// the stores still open. The guard turns a lost window into a quit request, and a lost
// connection into `onLost` (which closes what must be closed) and a clean exit.
#include <functional>

namespace app {

// Installs the guard when the window runs on X11 (nothing on other video drivers).
void GuardDisplay(std::function<void()> onLost);

}  // namespace app
