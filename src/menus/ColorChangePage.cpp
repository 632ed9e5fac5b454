/*
 * Shows the palette as numbered icons and carries a click through to the recolouring. A click
 * stores the entry's number in ColorConfigParameter; ApplyChoice then reads it back, checks it
 * against the palette and hands the entry to Recolour. The member pointers from Choice() let the
 * same code serve each page's own stored value.
 */
#include "src/menus/ColorChangePage.h"

#include "engine/core/Log.h"
#include "src/menus/BGColorIcon.h"
#include "src/menus/ColorConfigParameter.h"
#include "src/menus/ColorConfigUI.h"
#include "src/menus/ColorParamsFolder.h"

namespace ZEB {

const std::vector<ColorParams>* ColorChangePage::Palette() {
  const ColorParamsFolder* folder = ColorParamsFolder::Ins();
  return folder ? &folder->colorParams : nullptr;
}

void ColorChangePage::ShowUI() {
  // Comes first: the contents shown and searched below may be made only by this call.
  ColorConfigUI::EnsurePages();
  if (view) view->SetActive(true);
  KW::ODButtonList* list = buttonList.get();
  if (!list) return;
  const auto* palette = Palette();
  const int size = palette ? static_cast<int>(palette->size()) : 0;
  int n = 0;
  for (BGColorIcon* icon : list->gameObject().GetComponentsInChildren<BGColorIcon>()) {
    // With 5 entries and 8 icons, numbers 0 to 4 are set up and 5 to 7 hide.
    if (n < size) {
      icon->Initialize(n);
    } else {
      icon->HideIcon();
    }
    ++n;
  }
  const ColorConfigParameter* p = ColorConfigParameter::Ins();
  list->Toggle(p ? (p->*Choice().selected)() : 0);
}

void ColorChangePage::HideUI() {
  if (view) view->SetActive(false);
}

void ColorChangePage::Start() {
  const ColorConfigParameter* p = ColorConfigParameter::Ins();
  // An unmade choice also reads as 0, so the chosen flag decides, not the number.
  if (p && (p->*Choice().chosen)()) ApplyChoice();
}

void ColorChangePage::OnClickColor(int seq) {
  if (ColorConfigParameter* p = ColorConfigParameter::Ins()) (p->*Choice().select)(seq);
  ApplyChoice();
}

void ColorChangePage::ApplyChoice() {
  const ColorConfigParameter* p = ColorConfigParameter::Ins();
  // Without a ColorConfigParameter, -1 fails the range check below and is logged.
  const int selection = p ? (p->*Choice().selected)() : -1;
  const auto* palette = Palette();
  if (!palette || selection < 0 || selection >= static_cast<int>(palette->size())) {
    engine::Log::Error(PageName() + ": no palette entry " + std::to_string(selection));
    return;
  }
  Recolour((*palette)[static_cast<std::size_t>(selection)]);
}

void ColorChangePage::Close() {
  if (ColorConfigUI* ui = ColorConfigUI::Ins()) ui->OnCloseConfigUI();
}

}  // namespace ZEB
