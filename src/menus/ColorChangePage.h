#pragma once
// What the two colour pages (BGColorChangeUI, StageColorChangeUI) share: the page's view, the
// palette's icons shown with the chosen one marked, the choice stored in ColorConfigParameter
// and applied at the page's first frame and at each click, and the way back to the colour
// button. A page names its own stored choice and what the choice recolours (the sky, or the
// stage's materials).
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "src/framework/Bases.h"
#include "src/menus/ColorPalette.h"
#include "src/ui/ODButtonList.h"

namespace ZEB {

class ColorConfigParameter;

class ColorChangePage : public ZebComponent {
 public:
  engine::Ref<engine::GameObject> view;
  engine::Ref<KW::ODButtonList> buttonList;

  // Opens the view: numbers the active icons under the list (those past the palette's end hide)
  // and marks the stored choice.
  void ShowUI();
  void HideUI();
  void OnClickColor(int seq);
  // Recolours with the stored choice (an error naming the page when the palette has no such
  // entry).
  void ApplyChoice();
  // Back to the colour button.
  static void Close();
  // The level shows the stored choice from its start, when the player made one; without one the
  // scene keeps its own look.
  void Start() override;

  // The scene's palette, or null without a ColorParamsFolder.
  static const std::vector<ColorParams>* Palette();

 protected:
  // The page's own choice among the stored ones.
  struct StoredChoice {
    int (ColorConfigParameter::*selected)() const;
    void (ColorConfigParameter::*select)(int);
    bool (ColorConfigParameter::*chosen)() const;
  };
  virtual const StoredChoice& Choice() const = 0;
  virtual std::string PageName() const = 0;
  virtual void Recolour(const ColorParams& entry) = 0;
};

}  // namespace ZEB
