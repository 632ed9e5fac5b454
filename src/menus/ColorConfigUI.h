#pragma once
// The colour themes' button and the switches between its two pages, stage and background.
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "src/framework/Singleton.h"

namespace ZEB {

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

}  // namespace ZEB
