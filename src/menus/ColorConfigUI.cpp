/*
 * Moves the colour menu between closed, with the config button showing, and open on one of its two
 * pages. Opening starts at the stage page, and each switch button shows its own page while hiding
 * the other page and itself. Closing brings the config button back. A page or button the scene
 * lacks is skipped.
 */
#include "src/menus/ColorConfigUI.h"

#include "src/menus/BGColorChangeUI.h"
#include "src/menus/SkinChangeUI.h"
#include "src/menus/StageColorChangeUI.h"

namespace ZEB {

// Called by ShowUI on either page, so the first opening makes both; later calls find nothing left
// to make.
void ColorConfigUI::EnsurePages() {
  if (ColorConfigUI* ui = Ins()) ui->pages.Ensure();
}

void ColorConfigUI::Start() {
  if (ButtonToBGColorUI) ButtonToBGColorUI->SetActive(false);
  if (ButtonToStageColorUI) ButtonToStageColorUI->SetActive(false);
}

void ColorConfigUI::OnClickConfigButton() {
  // One panel at a time: the skin menu gives way.
  if (SkinChangeUI* skins = SkinChangeUI::Ins(); skins && skins->IsOpen()) skins->OnCloseSkinChangeUI();
  HideButton();
  if (StageColorChangeUI* page = StageColorChangeUI::Ins()) page->ShowUI();
}

void ColorConfigUI::OnClickButtonToBGColorUI() {
  if (BGColorChangeUI* bg = BGColorChangeUI::Ins()) bg->ShowUI();
  if (ButtonToBGColorUI) ButtonToBGColorUI->SetActive(false);
  if (StageColorChangeUI* stage = StageColorChangeUI::Ins()) stage->HideUI();
  if (ButtonToStageColorUI) ButtonToStageColorUI->SetActive(true);
}

void ColorConfigUI::OnClickButtonToStageColorUI() {
  if (BGColorChangeUI* bg = BGColorChangeUI::Ins()) bg->HideUI();
  if (ButtonToBGColorUI) ButtonToBGColorUI->SetActive(true);
  if (StageColorChangeUI* stage = StageColorChangeUI::Ins()) stage->ShowUI();
  if (ButtonToStageColorUI) ButtonToStageColorUI->SetActive(false);
}

// Leaves the pages' views as they are; CloseAll hides both before coming here.
void ColorConfigUI::OnCloseConfigUI() {
  ShowButton();
  if (ButtonToBGColorUI) ButtonToBGColorUI->SetActive(false);
  if (ButtonToStageColorUI) ButtonToStageColorUI->SetActive(false);
}

// HideUI makes no contents, so closing a menu that was never opened builds nothing.
void ColorConfigUI::CloseAll() {
  if (StageColorChangeUI* stage = StageColorChangeUI::Ins()) stage->HideUI();
  if (BGColorChangeUI* bg = BGColorChangeUI::Ins()) bg->HideUI();
  OnCloseConfigUI();
}

void ColorConfigUI::HideButton() {
  if (configButton) configButton->SetActive(false);
}
void ColorConfigUI::ShowButton() {
  if (configButton) configButton->SetActive(true);
}

}  // namespace ZEB
