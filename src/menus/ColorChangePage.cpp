/*
 * Serves both colour pages with the palette of the scene's ColorParamsFolder. Show hands out
 * palette indices to the icons in the order they are found, and Entry turns a chosen index back
 * into its palette entry.
 */
#include "src/menus/ColorChangePage.h"

#include "engine/core/Log.h"
#include "src/menus/BGColorIcon.h"
#include "src/menus/ColorConfigUI.h"
#include "src/menus/ColorParamsFolder.h"

namespace ZEB {

const std::vector<ColorParams>* ColorChangePage::Palette() {
  const ColorParamsFolder* folder = ColorParamsFolder::Ins();
  return folder ? &folder->colorParams : nullptr;
}

void ColorChangePage::Show(const engine::Ref<engine::GameObject>& view, KW::ODButtonList* list, int selection) {
  if (view) view->SetActive(true);
  if (!list) return;
  const auto* palette = Palette();
  // Without a palette the size is 0, so every icon found is hidden.
  const int size = palette ? static_cast<int>(palette->size()) : 0;
  int n = 0;
  for (BGColorIcon* icon : list->gameObject().GetComponentsInChildren<BGColorIcon>()) {
    // With 5 entries and 7 icons, icons 0 to 4 take a colour and icons 5 and 6 hide.
    if (n < size) {
      icon->Initialize(n);
    } else {
      icon->HideIcon();
    }
    ++n;
  }
  list->Toggle(selection);
}

void ColorChangePage::Hide(const engine::Ref<engine::GameObject>& view) {
  if (view) view->SetActive(false);
}

const ColorParams* ColorChangePage::Entry(int selection, const std::string& page) {
  const auto* palette = Palette();
  if (!palette || selection < 0 || selection >= static_cast<int>(palette->size())) {
    engine::Log::Error(page + ": no palette entry " + std::to_string(selection));
    return nullptr;
  }
  // The pointer leads into the folder's own vector, so it must not be kept across a change to that
  // vector.
  return &(*palette)[static_cast<std::size_t>(selection)];
}

void ColorChangePage::Close() {
  if (ColorConfigUI* ui = ColorConfigUI::Ins()) ui->OnCloseConfigUI();
}

}  // namespace ZEB
