#include "src/menus/BGColorChangeUI.h"

#include "engine/render/RenderSettings.h"
#include "src/menus/ColorChangePage.h"
#include "src/menus/ColorConfigParameter.h"
#include "src/menus/ColorConfigUI.h"

namespace ZEB {
namespace {

// The entry chosen, -1 without the choices.
int ChosenBGColor() {
  const ColorConfigParameter* p = ColorConfigParameter::Ins();
  return p ? p->SelectBGColor() : -1;
}

}  // namespace

void BGColorChangeUI::ShowUI() {
  ColorConfigUI::EnsurePages();
  const ColorConfigParameter* p = ColorConfigParameter::Ins();
  ColorChangePage::Show(bgColorChangeView, buttonList.get(), p ? p->SelectBGColor() : 0);
}

void BGColorChangeUI::Start() {
  // A choice the player made, the first entry among them, holds in every new scene; without one
  // the scene keeps its own look.
  const ColorConfigParameter* p = ColorConfigParameter::Ins();
  if (p && p->BGColorChosen()) ChangeBGColor();
}

void BGColorChangeUI::HideUI() { ColorChangePage::Hide(bgColorChangeView); }

void BGColorChangeUI::OnClickColor(int bgColorSeq) {
  if (ColorConfigParameter* p = ColorConfigParameter::Ins()) p->SetSelectBGColor(bgColorSeq);
  ChangeBGColor();
}

void BGColorChangeUI::ChangeBGColor() {
  const ColorParams* entry = ColorChangePage::Entry(ChosenBGColor(), "BGColorChangeUI");
  if (!entry) return;
  engine::RenderSettings::SetSkybox(entry->skyBox);
  if (changeFog) engine::RenderSettings::SetFogColor(entry->color);
}

void BGColorChangeUI::OnCloseBGColorChangeUI() { ColorChangePage::Close(); }

}  // namespace ZEB
