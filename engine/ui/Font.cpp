/*
 * Opens font faces on demand and caches them by style and pixel size in one process-wide state.
 * Get starts SDL_ttf on first use, and closing the faces moves the generation on, so holders of
 * old pointers or measurements can tell that they are stale.
 */
#include "engine/ui/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>

#include "engine/core/Log.h"

namespace engine::ui {

namespace {

constexpr const char* kSystemDir = "/usr/share/fonts/truetype/dejavu";
constexpr std::size_t kMaxOpenFaces = 48;  // sizes come and go with scale animations

struct FontState {
  std::string dir;
  bool dirSet = false;
  bool ttfReady = false;
  // A null entry records a face that failed to open, so it isn't tried again until the cache is
  // closed.
  std::map<std::pair<FontStyle, int>, TTF_Font*> faces;
  std::set<std::string> reported;

  // Faces must be closed before TTF_Quit shuts the library down.
  ~FontState() {
    Close();
    if (ttfReady) TTF_Quit();
  }
  std::uint64_t generation = 0;
  void Close() {
    for (auto& [key, font] : faces)
      if (font) TTF_CloseFont(font);
    faces.clear();
    ++generation;
  }
};

FontState& S() {
  static FontState state;
  return state;
}

const char* FileName(FontStyle style) {
  switch (style) {
    case FontStyle::Normal: return "DejaVuSans.ttf";
    case FontStyle::Bold: return "DejaVuSans-Bold.ttf";
    case FontStyle::Italic: return "DejaVuSans-Oblique.ttf";
    case FontStyle::BoldAndItalic: return "DejaVuSans-BoldOblique.ttf";
  }
  return "DejaVuSans.ttf";
}

}  // namespace

std::string Fonts::directory() {
  FontState& s = S();
  if (!s.dirSet) {
    const char* env = std::getenv("PAWBRIDGE_FONT_DIR");
    s.dir = (env && *env) ? env : kSystemDir;
    s.dirSet = true;
  }
  return s.dir;
}

void Fonts::SetDirectory(const std::string& dir) {
  FontState& s = S();
  s.Close();
  s.dir = dir;
  s.dirSet = true;
  // Lets failures in the new folder be reported afresh.
  s.reported.clear();
}

std::string Fonts::FilePath(FontStyle style) { return directory() + "/" + FileName(style); }

void Fonts::CloseAll() { S().Close(); }

std::uint64_t Fonts::generation() { return S().generation; }

// The pointer belongs to the cache and is valid only until the next Close, which a later Get for
// another size can trigger.
TTF_Font* Fonts::Get(FontStyle style, int pixelSize) {
  FontState& s = S();
  pixelSize = std::clamp(pixelSize, 1, 512);
  const auto key = std::make_pair(style, pixelSize);
  if (auto it = s.faces.find(key); it != s.faces.end()) return it->second;
  if (!s.ttfReady) {
    if (TTF_Init() != 0) {
      if (s.reported.insert("init").second) Log::Error(std::string("text: SDL_ttf could not start: ") + TTF_GetError());
      return nullptr;
    }
    s.ttfReady = true;
  }
  // Drops every face rather than picking one, so pointers handed out earlier die here too.
  if (s.faces.size() >= kMaxOpenFaces) s.Close();
  const std::string path = FilePath(style);
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
  if (!font && s.reported.insert(path).second)
    Log::Error("text: cannot open the font file " + path + ": " + TTF_GetError() + " (text in this face is not drawn)");
  s.faces[key] = font;
  return font;
}

}  // namespace engine::ui
