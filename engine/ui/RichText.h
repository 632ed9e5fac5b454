#pragma once
// Rich-text markup of labels: <color=yellow>…</color> (a colour name or #rrggbb[aa]), <b>…</b>,
// <i>…</i> and <size=N>…</size>. Tags nest; a closing tag must close the innermost open one.
// Anything that is not a well-formed tag (an unknown name, a bad value, a stray closing tag)
// is shown as it is written. A tag left open runs to the end of the text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine::ui {

struct TextRun {
  std::string text;
  std::optional<Color> color;  // none: the label's colour
  bool bold = false;
  bool italic = false;
  std::optional<float> size;  // none: the label's size
};

// Splits the text into runs of one style. With `rich` false the whole text is one run.
std::vector<TextRun> ParseRichText(std::string_view text, bool rich = true);
// The text without its tags.
std::string StripRichText(std::string_view text);

}  // namespace engine::ui
