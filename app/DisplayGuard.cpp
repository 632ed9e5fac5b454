/*
 * Replaces Xlib's two error handlers so that a lost display ends the game in order. A destroyed
 * window requests a quit, other X errors are logged and play goes on, and a lost connection runs
 * the stored callback and ends the process at once. The callback sits in a static because Xlib's
 * handlers are plain function pointers that carry no data.
 */
#include "app/DisplayGuard.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdlib>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace app {
namespace {

// Xlib's handler types and error codes, without its headers: libX11 is the one SDL loaded.
struct XErrorEventHead {
  // The order and types must match Xlib's XErrorEvent, whose memory is read through this struct.
  int type;
  void* display;
  unsigned long resourceid, serial;
  unsigned char error_code, request_code, minor_code;
};
using ErrorHandler = int (*)(void*, XErrorEventHead*);
using IOErrorHandler = int (*)(void*);
constexpr unsigned char kBadWindow = 3, kBadDrawable = 9;

std::function<void()>& LostHandler() {
  static std::function<void()> onLost;
  return onLost;
}

int OnXError(void*, XErrorEventHead* e) {
  static bool told = false;
  if (e && (e->error_code == kBadWindow || e->error_code == kBadDrawable)) {
    if (!told) engine::Log::Warning("the game's window was destroyed from outside; the game ends");
    told = true;
    engine::Application::Quit();
  } else if (e) {
    engine::Log::Warning("X error " + std::to_string(e->error_code) + " (request " + std::to_string(e->request_code) +
                         ")");
  }
  return 0;
}

int OnXIOError(void*) {
  engine::Log::Warning("the connection to the display was lost; the game ends");
  if (LostHandler()) LostHandler()();
  std::_Exit(0);  // Xlib would exit with 1 once this returns; nothing of X may run any more
}

}  // namespace

void GuardDisplay(std::function<void()> onLost) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::string(driver) != "x11") return;
  // RTLD_NOLOAD finds the library only if it is already loaded, so no second copy comes in.
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!x11) return;
  auto setError = reinterpret_cast<ErrorHandler (*)(ErrorHandler)>(dlsym(x11, "XSetErrorHandler"));
  auto setIOError = reinterpret_cast<IOErrorHandler (*)(IOErrorHandler)>(dlsym(x11, "XSetIOErrorHandler"));
  if (!setError || !setIOError) return;
  // Stored before the handlers go in, so neither can run without it.
  LostHandler() = std::move(onLost);
  setError(OnXError);
  setIOError(OnXIOError);
}

}  // namespace app
