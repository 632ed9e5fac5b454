#pragma once
// Colour themes: one palette offered on two pages, the stage page recolouring a list of shared
// stage materials and the background page setting the scene's sky (and optionally its fog);
// the choices are held in memory only. Beside them, the game's camera fit and a canvas that
// takes the main camera.
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "src/framework/Ownership.h"
#include "src/framework/Singleton.h"
#include "src/ui/ODButtonList.h"

namespace ZEB {

struct ColorParams {
  std::string name;
  engine::MaterialPtr skyBox;
  engine::Color color;
};

// The palette asset ("palettes/ColorParams"): entries of name, sky top and bottom, colour.
class ColorPalette : public engine::Asset {
 public:
  static constexpr const char* RESOURCE_NAME = "palettes/ColorParams";
  std::vector<ColorParams> entries;
  bool Deserialize(const nlohmann::json& json, std::string& error) override;
};

class ColorParamsFolder : public SingletonComponent<ColorParamsFolder> {
 public:
  std::vector<ColorParams> colorParams;

 protected:
  void OnCreate() override {}
};

class ColorConfigParameter : public SingletonComponent<ColorConfigParameter> {
 public:
  int _selectBGColor = 0;
  int _selectStageColor = 0;
  int SelectBGColor() const { return _selectBGColor; }
  void SetSelectBGColor(int v) { _selectBGColor = v; }
  int SelectStageColor() const { return _selectStageColor; }
  void SetSelectStageColor(int v) { _selectStageColor = v; }

 protected:
  void OnCreate() override {}
};

class ColorConfigUI : public SingletonComponent<ColorConfigUI> {
 public:
  engine::Ref<engine::GameObject> configButton;
  engine::Ref<engine::GameObject> ButtonToBGColorUI;
  engine::Ref<engine::GameObject> ButtonToStageColorUI;
  engine::Ref<engine::ui::Image> buttonImage;

  void OnClickConfigButton();
  void OnClickButtonToBGColorUI();
  void OnClickButtonToStageColorUI();
  void OnCloseConfigUI();
  void HideButton();
  void ShowButton();

  void Start() override;

 protected:
  void OnCreate() override {}
};

class BGColorIcon : public ZebComponent {
 public:
  engine::Ref<engine::ui::Image> colorIcon;
  engine::Ref<engine::GameObject> iconView;
  int seq = 0;

  void Initialize(int colorSeq);
  void HideIcon();
  void OnClickIcon();
  void OnClickStageColorIcon();
};

class BGColorChangeUI : public SingletonComponent<BGColorChangeUI> {
 public:
  engine::Ref<engine::GameObject> bgColorChangeView;
  engine::Ref<KW::ODButtonList> buttonList;
  bool changeFog = false;

  void ShowUI();
  void HideUI();
  void OnClickColor(int bgColorSeq);
  void ChangeBGColor();
  void OnCloseBGColorChangeUI();

 protected:
  void OnCreate() override {}
};

class StageColorChangeUI : public SingletonComponent<StageColorChangeUI> {
 public:
  engine::Ref<engine::GameObject> stageColorChangeView;
  engine::Ref<KW::ODButtonList> buttonList;
  std::vector<engine::MaterialPtr> stageMaterials;

  void ShowUI();
  void HideUI();
  void OnClickColor(int stageColorSeq);
  void ChangeStageColor();
  void OnCloseStageColorChangeUI();

 protected:
  void OnCreate() override {}
};

// The game's camera fit: the design's width stays visible on any screen shape.
class CameraResizer : public AssistantComponent<engine::Camera> {
 public:
  int widthBase = 1080;
  int heightBase = 1920;
  float defaultOrthographicSize = 0;
  float aspectRatioCurrent = 0;

  // The owner is the camera on this object; without one nothing happens.
  engine::Camera* camera() const;
  void SetResize();
  void Awake() override;
};

class CanvasCamera : public ZebComponent {
 public:
  engine::Ref<engine::ui::Canvas> canvas;
  void Start() override;
};

}  // namespace ZEB
