#include "engine/ui/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "engine/core/Log.h"

namespace engine::ui {

namespace {

constexpr const char* kSystemDir = "/usr/share/fonts/truetype/dejavu";
constexpr const char* kJapaneseSystemDir = "/usr/share/fonts/opentype/noto";
constexpr std::size_t kMaxOpenFaces = 48;  // sizes come and go with scale animations

struct FontState {
  std::string dir;
  bool dirSet = false;
  bool ttfReady = false;
  std::map<std::tuple<bool, FontStyle, int>, TTF_Font*> faces;  // (Japanese, style, size)
  std::set<std::string> reported;

  ~FontState() {
    Close();
    if (ttfReady) TTF_Quit();
  }
  std::uint64_t generation = 0;
  void Close() {
    std::set<TTF_Font*> open;  // a style drawn in another's face shares that face
    for (auto& [key, font] : faces)
      if (font) open.insert(font);
    for (TTF_Font* font : open) TTF_CloseFont(font);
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

// The code point of UTF-8 text at byte i, moving i past it; a broken sequence reads as its
// first byte.
char32_t DecodeCodePoint(std::string_view s, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  const std::size_t extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  if (extra == 0 || i + extra >= s.size()) return ++i, lead;
  char32_t cp = lead & (0x7F >> (extra + 1));
  for (std::size_t k = 1; k <= extra; ++k) {
    const auto next = static_cast<unsigned char>(s[i + k]);
    if ((next & 0xC0) != 0x80) return ++i, lead;
    cp = (cp << 6) | (next & 0x3F);
  }
  i += 1 + extra;
  return cp;
}

// Whether the text has a character `primary` has no glyph for and `other` has one for.
bool WantsOther(TTF_Font* primary, TTF_Font* other, std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const char32_t cp = DecodeCodePoint(text, i);
    if (!TTF_GlyphIsProvided32(primary, cp) && TTF_GlyphIsProvided32(other, cp)) return true;
  }
  return false;
}

std::string JapaneseDirectory() {
  const char* env = std::getenv("PAWBRIDGE_JAPANESE_FONT_DIR");
  return (env && *env) ? env : kJapaneseSystemDir;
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

std::string Fonts::JapaneseFilePath() { return JapaneseDirectory() + "/NotoSansCJK-Bold.ttc"; }

void Fonts::CloseAll() { S().Close(); }

std::uint64_t Fonts::generation() { return S().generation; }

namespace {

TTF_Font* Open(bool japanese, FontStyle style, int pixelSize) {
  FontState& s = S();
  pixelSize = std::clamp(pixelSize, 1, 512);
  if (japanese) style = FontStyle::Bold;  // one face serves every style
  const auto key = std::make_tuple(japanese, style, pixelSize);
  if (auto it = s.faces.find(key); it != s.faces.end()) return it->second;
  if (!s.ttfReady) {
    if (TTF_Init() != 0) {
      if (s.reported.insert("init").second) Log::Error(std::string("text: SDL_ttf could not start: ") + TTF_GetError());
      return nullptr;
    }
    s.ttfReady = true;
  }
  if (s.faces.size() >= kMaxOpenFaces) s.Close();
  const std::string path = japanese ? Fonts::JapaneseFilePath() : Fonts::FilePath(style);
  // A collection's first face is its Japanese one; a plain face file is its own first face.
  TTF_Font* font = TTF_OpenFontIndex(path.c_str(), pixelSize, 0);
  if (!font && !japanese && style != FontStyle::Bold) {
    // The game's own texts are all bold; another style without its face (the browser's page
    // carries the bold face only) is drawn in that one.
    const std::string why = TTF_GetError();
    font = Open(false, FontStyle::Bold, pixelSize);
    if (font && s.reported.insert(path).second)
      Log::Warning("text: cannot open the font file " + path + ": " + why + " (drawn in the bold face instead)");
  }
  if (!font && s.reported.insert(path).second) {
    Log::Error("text: cannot open the font file " + path + ": " + TTF_GetError() +
               (japanese ? " (Japanese text is drawn as boxes)" : " (text in this face is not drawn)"));
  }
  s.faces[key] = font;
  return font;
}

}  // namespace

TTF_Font* Fonts::Get(FontStyle style, int pixelSize) { return Open(false, style, pixelSize); }

TTF_Font* Fonts::ForText(FontStyle style, int pixelSize, std::string_view text) {
  TTF_Font* primary = Get(style, pixelSize);
  if (!primary || std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return primary;
  TTF_Font* japanese = Open(true, style, pixelSize);
  return japanese && WantsOther(primary, japanese, text) ? japanese : primary;
}

}  // namespace engine::ui
