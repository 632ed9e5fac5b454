/*
 * Carries the colour themes from JSON to the screen, along with two small camera components.
 * Deserialize builds the entries, and the pages read a palette through ColorParamsFolder and
 * number their icons from it. A clicked icon sends its number to its page, which stores it in
 * ColorConfigParameter and then recolours from the stored value. ColorConfigUI decides which page
 * and which switch button is visible. The camera part sets the orthographic size from the screen's
 * shape and gives a canvas its camera.
 */
#include "src/menus/ColorThemes.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderSettings.h"

namespace ZEB {
namespace {

// Null without a folder in the scene; the callers take that as an empty palette or as an error.
const std::vector<ColorParams>* Palette() {
  const ColorParamsFolder* folder = ColorParamsFolder::Ins();
  return folder ? &folder->colorParams : nullptr;
}

// Reports failure for anything but a string that parses as a colour, and writes to out only on
// success.
bool ReadColor(const nlohmann::json& j, engine::Color& out) {
  if (!j.is_string()) return false;
  auto c = engine::Color::FromHex(j.get<std::string>());
  if (!c) return false;
  out = *c;
  return true;
}

// Numbers the active icons under a page's button list: those within the palette show their
// entry, the others hide.
void SetUpIcons(KW::ODButtonList* list, int selection) {
  if (!list) return;
  const auto* palette = Palette();
  const int size = palette ? static_cast<int>(palette->size()) : 0;
  int n = 0;
  for (BGColorIcon* icon : list->gameObject().GetComponentsInChildren<BGColorIcon>()) {
    // n is both the icon's position and its palette index, so the order in which the icons are
    // found decides which colour each one offers.
    if (n < size) {
      icon->Initialize(n);
    } else {
      icon->HideIcon();
    }
    ++n;
  }
  // Runs last, when the icons already have their numbers and colours.
  list->Toggle(selection);
}

}  // namespace

bool ColorPalette::Deserialize(const nlohmann::json& json, std::string& error) {
  // The object test must come first, since the later operands look up a key in json.
  if (!json.is_object() || !json.contains("entries") || !json["entries"].is_array()) {
    error = "the palette needs a list 'entries'";
    return false;
  }
  entries.clear();
  for (std::size_t i = 0; i < json["entries"].size(); ++i) {
    const auto& e = json["entries"][i];
    // Names the entry in each error below, for example "entries[3].name must be a text".
    const std::string where = "entries[" + std::to_string(i) + "]";
    ColorParams p;
    engine::Color top, bottom;
    // Testing the type here matters because get<std::string>() throws on a value that is not a
    // string.
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string()) {
      error = where + ".name must be a text";
      return false;
    }
    p.name = e["name"].get<std::string>();
    if (!e.contains("color") || !ReadColor(e["color"], p.color)) {
      error = where + ".color must be a colour \"#rrggbb\"";
      return false;
    }
    if (!e.contains("skyTop") || !ReadColor(e["skyTop"], top) || !e.contains("skyBottom") ||
        !ReadColor(e["skyBottom"], bottom)) {
      error = where + ".skyTop and .skyBottom must be colours \"#rrggbb\"";
      return false;
    }
    p.skyBox = engine::Material::Sky("Sky_" + p.name, top, bottom);
    // p is moved from here, so its sky and name must be finished before this line.
    entries.push_back(std::move(p));
  }
  return true;
}

void ColorConfigUI::Start() {
  if (ButtonToBGColorUI) ButtonToBGColorUI->SetActive(false);
  if (ButtonToStageColorUI) ButtonToStageColorUI->SetActive(false);
}

// The menu opens on the stage page; the background page is reached through its switch button.
void ColorConfigUI::OnClickConfigButton() {
  HideButton();
  if (StageColorChangeUI* page = StageColorChangeUI::Ins()) page->ShowUI();
}

// Swaps the pages and the switches together, so the button that stays visible leads back to the
// stage page.
void ColorConfigUI::OnClickButtonToBGColorUI() {
  if (BGColorChangeUI* bg = BGColorChangeUI::Ins()) bg->ShowUI();
  if (ButtonToBGColorUI) ButtonToBGColorUI->SetActive(false);
  if (StageColorChangeUI* stage = StageColorChangeUI::Ins()) stage->HideUI();
  if (ButtonToStageColorUI) ButtonToStageColorUI->SetActive(true);
}

// Mirror image of OnClickButtonToBGColorUI; a change to one usually needs the same change in the
// other.
void ColorConfigUI::OnClickButtonToStageColorUI() {
  if (BGColorChangeUI* bg = BGColorChangeUI::Ins()) bg->HideUI();
  if (ButtonToBGColorUI) ButtonToBGColorUI->SetActive(true);
  if (StageColorChangeUI* stage = StageColorChangeUI::Ins()) stage->ShowUI();
  if (ButtonToStageColorUI) ButtonToStageColorUI->SetActive(false);
}

// Both pages end up here when closed, so both switches are hidden whichever page was open.
void ColorConfigUI::OnCloseConfigUI() {
  ShowButton();
  if (ButtonToBGColorUI) ButtonToBGColorUI->SetActive(false);
  if (ButtonToStageColorUI) ButtonToStageColorUI->SetActive(false);
}

void ColorConfigUI::HideButton() {
  if (configButton) configButton->SetActive(false);
}
void ColorConfigUI::ShowButton() {
  if (configButton) configButton->SetActive(true);
}

void BGColorIcon::Initialize(int colorSeq) {
  seq = colorSeq;
  const auto* palette = Palette();
  // seq is set even when this test fails, so a click still sends the number although the icon was
  // never tinted.
  if (colorIcon && palette && colorSeq < static_cast<int>(palette->size()))
    colorIcon->SetColor((*palette)[static_cast<std::size_t>(colorSeq)].color);
}

void BGColorIcon::HideIcon() {
  if (iconView) iconView->SetActive(false);
}

void BGColorIcon::OnClickIcon() {
  if (BGColorChangeUI* page = BGColorChangeUI::Ins()) page->OnClickColor(seq);
}

// The same icon class serves both pages; which of the two handlers a button calls decides what
// gets recoloured.
void BGColorIcon::OnClickStageColorIcon() {
  if (StageColorChangeUI* page = StageColorChangeUI::Ins()) page->OnClickColor(seq);
}

void BGColorChangeUI::ShowUI() {
  if (bgColorChangeView) bgColorChangeView->SetActive(true);
  const ColorConfigParameter* p = ColorConfigParameter::Ins();
  // Without a parameter store the first entry is marked.
  SetUpIcons(buttonList.get(), p ? p->SelectBGColor() : 0);
}

void BGColorChangeUI::HideUI() {
  if (bgColorChangeView) bgColorChangeView->SetActive(false);
}

void BGColorChangeUI::OnClickColor(int bgColorSeq) {
  // Storing comes before applying, because ChangeBGColor takes no argument and reads the choice
  // back. Without a store the click only logs an error.
  if (ColorConfigParameter* p = ColorConfigParameter::Ins()) p->SetSelectBGColor(bgColorSeq);
  ChangeBGColor();
}

void BGColorChangeUI::ChangeBGColor() {
  const auto* palette = Palette();
  const ColorConfigParameter* p = ColorConfigParameter::Ins();
  // The range is checked on the signed value, before the cast to std::size_t would turn -1 into a
  // huge index.
  if (!palette || !p || p->SelectBGColor() < 0 || p->SelectBGColor() >= static_cast<int>(palette->size())) {
    engine::Log::Error("BGColorChangeUI: no palette entry " + std::to_string(p ? p->SelectBGColor() : -1));
    return;
  }
  const ColorParams& entry = (*palette)[static_cast<std::size_t>(p->SelectBGColor())];
  engine::RenderSettings::SetSkybox(entry.skyBox);
  // The fog takes the entry's plain colour, not the sky's top or bottom colour.
  if (changeFog) engine::RenderSettings::SetFogColor(entry.color);
}

void BGColorChangeUI::OnCloseBGColorChangeUI() {
  if (ColorConfigUI* ui = ColorConfigUI::Ins()) ui->OnCloseConfigUI();
}

void StageColorChangeUI::ShowUI() {
  if (stageColorChangeView) stageColorChangeView->SetActive(true);
  const ColorConfigParameter* p = ColorConfigParameter::Ins();
  SetUpIcons(buttonList.get(), p ? p->SelectStageColor() : 0);
}

void StageColorChangeUI::HideUI() {
  if (stageColorChangeView) stageColorChangeView->SetActive(false);
}

void StageColorChangeUI::OnClickColor(int stageColorSeq) {
  if (ColorConfigParameter* p = ColorConfigParameter::Ins()) p->SetSelectStageColor(stageColorSeq);
  ChangeStageColor();
}

void StageColorChangeUI::ChangeStageColor() {
  const auto* palette = Palette();
  const ColorConfigParameter* p = ColorConfigParameter::Ins();
  if (!palette || !p || p->SelectStageColor() < 0 || p->SelectStageColor() >= static_cast<int>(palette->size())) {
    engine::Log::Error("StageColorChangeUI: no palette entry " + std::to_string(p ? p->SelectStageColor() : -1));
    return;
  }
  const engine::Color color = (*palette)[static_cast<std::size_t>(p->SelectStageColor())].color;
  // The materials are changed in place, so everything drawn with the same material object takes
  // the new colour; empty slots are skipped.
  for (const auto& m : stageMaterials)
    if (m) m->color = color;
}

void StageColorChangeUI::OnCloseStageColorChangeUI() {
  if (ColorConfigUI* ui = ColorConfigUI::Ins()) ui->OnCloseConfigUI();
}

// The owner wins when there is one; otherwise the camera is looked up on each call.
engine::Camera* CameraResizer::camera() const { return owner() ? owner() : GetComponent<engine::Camera>(); }

void CameraResizer::Awake() {
  // No real screen has a ratio of 0, so the first SetResize gets past its unchanged-ratio test.
  aspectRatioCurrent = 0;
  // Must be read before SetResize overwrites orthographicSize, or the scaled size would become the
  // base of later fits.
  if (engine::Camera* cam = camera()) defaultOrthographicSize = cam->orthographicSize;
  SetResize();
}

void CameraResizer::SetResize() {
  engine::Camera* cam = camera();
  if (!cam) return;
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  const float r = width / height;
  // Only a change of shape matters: going from 1080x1920 to 540x960 keeps the ratio and needs no
  // new size.
  if (r == aspectRatioCurrent) return;
  aspectRatioCurrent = r;
  // Size times width / height stays constant, which keeps the visible width fixed. With a base of
  // 1080x1920 and a default of 5, a 1080x2400 screen gives 5 * (2400 * 1080 / 1920 / 1080) = 6.25,
  // so a taller screen shows more height.
  cam->orthographicSize = defaultOrthographicSize * (height * static_cast<float>(widthBase) / static_cast<float>(heightBase) / width);
}

void CanvasCamera::Start() {
  // The main camera is looked up once, so a later change of main camera does not reach the canvas
  // from here.
  if (canvas) canvas->worldCamera = engine::Camera::main();
}

}  // namespace ZEB
