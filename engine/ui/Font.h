#pragma once
// The DejaVu faces, opened through SDL_ttf at the pixel sizes text is drawn at, and the
// Japanese face (Noto Sans CJK JP Bold, Debian's fonts-noto-cjk; the game's texts are bold) for
// text that DejaVu has no glyphs for. Faces are opened on first use and kept for the run. A face
// whose file cannot be opened is reported once (naming the file): a style without its face is
// drawn in the bold face, text that wanted the Japanese face in DejaVu (as boxes), and without
// the bold face nothing is drawn.
#include <cstdint>
#include <string>
#include <string_view>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace engine::ui {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Fonts {
 public:
  // The face of a style at a pixel size (clamped to 1..512), or null.
  static TTF_Font* Get(FontStyle style, int pixelSize);
  // The face to draw `text` in: the Japanese face when the text has a character that DejaVu
  // lacks and that face has one for, else Get's.
  static TTF_Font* ForText(FontStyle style, int pixelSize, std::string_view text);

  // The folder the face files are read from: $PAWBRIDGE_FONT_DIR, else the system's DejaVu
  // folder. Changing it closes the faces opened so far.
  static std::string directory();
  static void SetDirectory(const std::string& dir);
  static std::string FilePath(FontStyle style);
  // The Japanese face, for every style: in $PAWBRIDGE_JAPANESE_FONT_DIR, else the system's
  // Noto CJK folder (the collection's Japanese face, its first, is the one used).
  static std::string JapaneseFilePath();

  // Closes every face (the next use opens them again).
  static void CloseAll();
  // Moves on whenever the faces are closed: what was measured with the old ones is stale.
  static std::uint64_t generation();
};

}  // namespace engine::ui
