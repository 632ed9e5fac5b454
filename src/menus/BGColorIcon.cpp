/*
 * Ties an icon to a palette index: Initialize stores the index and tints the image, and the two
 * click handlers pass that index to the background or the stage page.
 */
#include "src/menus/BGColorIcon.h"

#include "src/menus/BGColorChangeUI.h"
#include "src/menus/ColorChangePage.h"
#include "src/menus/StageColorChangeUI.h"

namespace ZEB {

void BGColorIcon::Initialize(int colorSeq) {
  seq = colorSeq;
  const auto* palette = ColorChangePage::Palette();
  // An index past the palette's end is still kept in seq; only the tint is skipped.
  if (colorIcon && palette && colorSeq < static_cast<int>(palette->size()))
    colorIcon->SetColor((*palette)[static_cast<std::size_t>(colorSeq)].color);
}

void BGColorIcon::HideIcon() {
  if (iconView) iconView->SetActive(false);
}

void BGColorIcon::OnClickIcon() {
  if (BGColorChangeUI* page = BGColorChangeUI::Ins()) page->OnClickColor(seq);
}

void BGColorIcon::OnClickStageColorIcon() {
  if (StageColorChangeUI* page = StageColorChangeUI::Ins()) page->OnClickColor(seq);
}

}  // namespace ZEB
