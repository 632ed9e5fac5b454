#pragma once
// The stage select's arrangement for the screen's shape. The scene is built for a portrait
// screen: the header (title, cat pager, the buttons to other screens) above a list of three
// columns. On a landscape screen the canvas takes a landscape design, the header stands in a
// column beside the list, its buttons larger under the pager, and the list takes as many columns
// as fit: on a wide, low window the cards keep a readable size instead of shrinking into a
// portrait strip. It follows the screen when its shape changes.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/menus/StageGrid.h"

namespace ZEB {

class StageSelectLayout : public engine::Component {
 public:
  // The landscape design: a 16:9 screen shows it whole with three columns beside the header.
  static constexpr glm::vec2 kLandscapeReference{2240, 1200};
  static constexpr float kHeaderMinWidth = 1040;  // the cat pager and its margins
  static constexpr float kMargin = 40;            // around the list
  static constexpr float kListPadding = 60;       // the list's width beyond its cells
  static constexpr float kLinkScale = 1.75f;      // the buttons to other screens grow so much
  static constexpr float kLinksTop = 740;         // under the cat pager (its bottom at 700)

  // The list's columns on a landscape canvas this wide (canvas units): the most that leave the
  // header its width, among the counts that fill a group's rows.
  static int LandscapeColumns(float canvasWidth);

  engine::Ref<engine::ui::CanvasScaler> scaler;
  glm::vec2 portraitReference{};
  engine::Ref<engine::ui::RectTransform> header, list;
  engine::Ref<StageGrid> grid;
  // The buttons to other screens (the editor, the player's levels), where the game has them.
  std::vector<engine::Ref<engine::ui::RectTransform>> links;

  // Arranges the screen for its current size.
  void Apply();
  void Update() override;

 private:
  // Where an element was built (the portrait layout).
  struct Placement {
    engine::Ref<engine::ui::RectTransform> rect;
    glm::vec2 anchorMin{}, anchorMax{}, sizeDelta{}, position{};
    engine::Ref<engine::ui::Text> label;
    float fontSize = 0;
  };
  static Placement Capture(engine::ui::RectTransform* rect);
  static void Restore(const Placement& p);
  void Landscape(float canvasWidth);

  std::vector<Placement> built_;  // header, list, then the links
  int appliedWidth_ = -1, appliedHeight_ = -1;
};

}  // namespace ZEB
