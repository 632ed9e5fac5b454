#pragma once
// The colour themes' button and the switches between its two pages, stage and background.
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "src/framework/Singleton.h"
#include "src/menus/DeferredView.h"

namespace ZEB {

class ColorConfigUI : public SingletonComponent<ColorConfigUI> {
 public:
  engine::Ref<engine::GameObject> configButton;
  engine::Ref<engine::GameObject> ButtonToBGColorUI;
  engine::Ref<engine::GameObject> ButtonToStageColorUI;
  engine::Ref<engine::ui::Image> buttonImage;
  DeferredView pages;  // both colour pages, made when either first opens

  // Makes the colour pages of the scene's colour menu if they are still to be made.
  static void EnsurePages();

  void OnClickConfigButton();
  void OnClickButtonToBGColorUI();
  void OnClickButtonToStageColorUI();
  void OnCloseConfigUI();
  // Both colour pages closed, back to the colour button (another panel is opening).
  void CloseAll();
  void HideButton();
  void ShowButton();

  void Start() override;

 protected:
  void OnCreate() override {}
};

}  // namespace ZEB
