#include "src/menus/StageColorChangeUI.h"

#include "src/menus/ColorChangePage.h"
#include "src/menus/ColorConfigParameter.h"
#include "src/menus/ColorConfigUI.h"

namespace ZEB {
namespace {

// The entry chosen, -1 without the choices.
int ChosenStageColor() {
  const ColorConfigParameter* p = ColorConfigParameter::Ins();
  return p ? p->SelectStageColor() : -1;
}

}  // namespace

void StageColorChangeUI::ShowUI() {
  ColorConfigUI::EnsurePages();
  const ColorConfigParameter* p = ColorConfigParameter::Ins();
  ColorChangePage::Show(stageColorChangeView, buttonList.get(), p ? p->SelectStageColor() : 0);
}

void StageColorChangeUI::Start() {
  // A choice the player made, the first entry among them, holds in every new scene; without one
  // the scene keeps its own look.
  const ColorConfigParameter* p = ColorConfigParameter::Ins();
  if (p && p->StageColorChosen()) ChangeStageColor();
}

void StageColorChangeUI::HideUI() { ColorChangePage::Hide(stageColorChangeView); }

void StageColorChangeUI::OnClickColor(int stageColorSeq) {
  if (ColorConfigParameter* p = ColorConfigParameter::Ins()) p->SetSelectStageColor(stageColorSeq);
  ChangeStageColor();
}

void StageColorChangeUI::ChangeStageColor() {
  const ColorParams* entry = ColorChangePage::Entry(ChosenStageColor(), "StageColorChangeUI");
  if (!entry) return;
  for (const auto& m : stageMaterials)
    if (m) m->color = entry->color;
}

void StageColorChangeUI::OnCloseStageColorChangeUI() { ColorChangePage::Close(); }

}  // namespace ZEB
