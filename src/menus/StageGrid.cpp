#include "src/menus/StageGrid.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/RectTransform.h"
#include "src/menus/StageSelect.h"

namespace ZEB {

namespace ui = engine::ui;

void StageGrid::Update() {
  using engine::Input;
  using engine::Key;
  auto* rect = GetComponent<ui::RectTransform>();
  if (!rect || !scroll || !scroll->viewport) return;
  float y = rect->anchoredPosition().y;
  if (Input::GetKeyDown(Key::DownArrow)) y += kCell.y;
  else if (Input::GetKeyDown(Key::UpArrow)) y -= kCell.y;
  else if (Input::GetKeyDown(Key::Home)) y = 0;
  else if (Input::GetKeyDown(Key::End)) y = height_;
  else if (const float wheel = Input::mouseScrollDelta(); wheel != 0) y -= wheel * kCell.y * kRowsPerNotch;
  else return;
  rect->SetAnchoredPosition({0, std::clamp(y, 0.f, std::max(0.f, height_ - scroll->viewport->rect().h))});
  scroll->StopMovement();
}

void StageGrid::LateUpdate() {
  auto* rect = GetComponent<ui::RectTransform>();
  if (!rect) return;
  int column = 0, card = 0;
  float top = 0, scrollRowTop = -1;      // the top of the row being filled; that of the card asked for
  float bandTop = 0, scrollBandTop = 0;  // the top of the last group header; that of the card's group
  for (engine::Transform* child : transform().children()) {
    auto* cell = child->gameObject().GetComponent<ui::RectTransform>();
    if (!cell || !child->gameObject().activeSelf()) continue;
    const bool isCard = child->gameObject().GetComponent<StageButtonUI>() != nullptr;
    const auto* band = child->gameObject().GetComponent<StageGridBand>();
    if (!isCard && !band) continue;  // a filler: the coming-soon cell centres itself
    cell->SetAnchors({0.5f, 1}, {0.5f, 1});
    if (band) {
      if (column > 0) top += kCell.y;
      column = 0;
      bandTop = top;
      if (band->spansRow)
        cell->SetSizeWithCurrentAnchors(ui::RectTransform::Axis::Horizontal, static_cast<float>(columns) * kCell.x);
      cell->SetAnchoredPosition({0, -(top + band->height * 0.5f)});
      top += band->height;
      continue;
    }
    const float middle = static_cast<float>(columns - 1) * 0.5f;
    cell->SetAnchoredPosition({(static_cast<float>(column) - middle) * kCell.x, -(top + kCell.y * 0.5f)});
    if (card++ == scrollTo) {
      scrollRowTop = top;
      scrollBandTop = bandTop;
    }
    if (++column == columns) {
      column = 0;
      top += kCell.y;
    }
  }
  if (column > 0) top += kCell.y;
  const float height = height_ = top + 40;
  rect->SetSizeWithCurrentAnchors(ui::RectTransform::Axis::Vertical, height);
  if (scrollTo >= 0 && scroll && scroll->viewport) {
    const float view = scroll->viewport->rect().h;
    // The card's group from its header down when the card fits in the view so, else from the
    // whole row above the card's: no header or card cut at the top.
    const float y = scrollRowTop + kCell.y - scrollBandTop <= view ? scrollBandTop : scrollRowTop - kCell.y;
    if (scrollRowTop >= 0) rect->SetAnchoredPosition({0, std::clamp(y, 0.f, std::max(0.f, height - view))});
    scroll->StopMovement();
    scrollTo = -1;
  }
}

}  // namespace ZEB
