#pragma once
// What the two colour pages share: the palette's icons shown with the chosen one marked, the
// chosen entry looked up, and the way back to the colour button. They differ only in what the
// choice recolours (the sky, or the stage's materials).
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "src/menus/ColorPalette.h"
#include "src/ui/ODButtonList.h"

namespace ZEB {

class ColorChangePage {
 public:
  // The scene's palette, or null without a ColorParamsFolder.
  static const std::vector<ColorParams>* Palette();
  // Opens `view`: numbers the active icons under `list` (those past the palette's end hide) and
  // marks `selection`.
  static void Show(const engine::Ref<engine::GameObject>& view, KW::ODButtonList* list, int selection);
  static void Hide(const engine::Ref<engine::GameObject>& view);
  // The palette entry `selection`; an error naming `page` when there is none.
  static const ColorParams* Entry(int selection, const std::string& page);
  // Back to the colour button.
  static void Close();
};

}  // namespace ZEB
