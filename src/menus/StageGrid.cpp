#include "src/menus/StageGrid.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "src/menus/StageSelect.h"

namespace ZEB {

namespace ui = engine::ui;

static_assert(StageSelectUI::STAGES_PER_GROUP % StageGrid::kColumns == 0, "a group of stages fills whole rows");

void StageGrid::LateUpdate() {
  auto* rect = GetComponent<ui::RectTransform>();
  if (!rect) return;
  int i = 0;
  for (engine::Transform* child : transform().children()) {
    auto* cell = child->gameObject().GetComponent<ui::RectTransform>();
    if (!cell || !child->gameObject().activeSelf()) continue;
    cell->SetAnchors({0.5f, 1}, {0.5f, 1});
    cell->SetAnchoredPosition({(static_cast<float>(i % kColumns) - 1.f) * kCell.x,
                               -kCell.y * (static_cast<float>(i / kColumns) + 0.5f)});
    ++i;
  }
  const int rows = (i + kColumns - 1) / kColumns;
  const float height = kCell.y * static_cast<float>(rows) + 40;
  rect->SetSizeWithCurrentAnchors(ui::RectTransform::Axis::Vertical, height);
  if (scrollTo >= 0 && scroll && scroll->viewport) {
    const float view = scroll->viewport->rect().h;
    const float row = static_cast<float>(scrollTo / kColumns);
    rect->SetAnchoredPosition({0, std::clamp(kCell.y * (row + 0.5f) - view * 0.5f, 0.f, std::max(0.f, height - view))});
    scroll->StopMovement();
    scrollTo = -1;
  }
}

}  // namespace ZEB
