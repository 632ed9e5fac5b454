#pragma once
// The DejaVu faces, opened through SDL_ttf at the pixel sizes text is drawn at. Faces are
// opened on first use and kept for the run. A face whose file cannot be opened is reported
// once (naming the file) and its text draws nothing.
#include <cstdint>
#include <string>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace engine::ui {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Fonts {
 public:
  // The face of a style at a pixel size (clamped to 1..512), or null.
  static TTF_Font* Get(FontStyle style, int pixelSize);

  // The folder the face files are read from: $PAWBRIDGE_FONT_DIR, else the system's DejaVu
  // folder. Changing it closes the faces opened so far.
  static std::string directory();
  static void SetDirectory(const std::string& dir);
  static std::string FilePath(FontStyle style);

  // Closes every face (the next use opens them again).
  static void CloseAll();
  // Moves on whenever the faces are closed: what was measured with the old ones is stale.
  static std::uint64_t generation();
};

}  // namespace engine::ui
