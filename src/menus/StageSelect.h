#pragma once
// The stage select: one button per stage of the configuration, the cleared stages with their
// picture and name, the next one open, the rest locked, and a coming-soon cell at the end.
// Touching an open button starts that level.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/framework/Singleton.h"
#include "src/ui/ODButton.h"

namespace ZEB {

class StageButtonUI : public KW::ODButton {
 public:
  engine::Ref<engine::ui::Image> stageImage;
  engine::Ref<engine::GameObject> iconView;
  engine::Ref<engine::ui::Text> stageText;
  engine::Ref<engine::GameObject> lockView;
  bool isLocked = false;
  int seq = 0;

  void Initialize(int colorSeq, bool cleard, bool isLocked);
  void HideIcon();
  // Bound to the button's click event by the stage button template.
  void OnClickIcon();
};

class StageButtonList : public SingletonComponent<StageButtonList> {
 public:
  static constexpr const char* FILLER_NAME = "empty_StageButtonList";

  std::vector<engine::Ref<StageButtonUI>> list;
  // Builders of the stage button and the coming-soon cell (the templates to copy).
  std::function<engine::GameObject*(engine::Transform* parent)> pfStageButton;
  std::function<engine::GameObject*(engine::Transform* parent)> pfComingSoon;

  // 1 filler when n is a multiple of 3, 3 when n mod 3 is 1, 2 when it is 2.
  static int FillerCount(int n) { return ((3 - n % 3) % 3) + 1; }
  void CreateStageButton(int n);
  void AddChildren();

 protected:
  void OnCreate() override {}
};

class StageSelectUI : public SingletonComponent<StageSelectUI> {
 public:
  void Start() override;

 protected:
  void OnCreate() override {}
};

}  // namespace ZEB
