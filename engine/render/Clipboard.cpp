#include "engine/render/Clipboard.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/Application.h"

namespace engine {

bool CopyToClipboard(const std::string& text) {
  if (Application::isHeadless()) return false;
#ifdef __EMSCRIPTEN__
  // The page's clipboard; the browser allows it in answer to the press that asked.
  // clang-format off
  EM_ASM({ if (navigator.clipboard) navigator.clipboard.writeText(UTF8ToString($0)).catch(function() {}); },
         text.c_str());
  // clang-format on
  return true;
#else
  return SDL_SetClipboardText(text.c_str()) == 0;
#endif
}

}  // namespace engine
