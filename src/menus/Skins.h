#pragma once
// Skins in a level scene: the skin menu with its preview, the new-skin screen offered after a
// clear (claimed with a rewarded video), and the prize gauge of the clear. The model resetters
// that swap the level's models for a skin's are the play's (src/play/skin/).
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/framework/Singleton.h"
#include "src/ui/ODButtonList.h"

namespace ZEB {

class SkinButtonUI : public ZebComponent {
 public:
  engine::Ref<engine::GameObject> iconView;
  engine::Ref<engine::GameObject> lockView;
  engine::Ref<engine::GameObject> unlockableView;
  engine::Ref<KW::ODButton> oDButton;
  bool isLock = false;
  bool unlockable = false;
  engine::Ref<engine::ui::Text> unlockLevelText;
  int skinSeq = 0;
  engine::Ref<engine::ui::Image> iconImage;

  void Initialize(int seq, bool isLock, bool unlockable);
  void OnClickSkinButton();
  void Unlock();
  void HideIcon();
};

class SkinButtonList : public SingletonComponent<SkinButtonList> {
 public:
  std::vector<engine::Ref<SkinButtonUI>> list;
  void AddChildren();

 protected:
  void OnCreate() override {}
};

class SkinChangeUI : public SingletonComponent<SkinChangeUI> {
 public:
  engine::Ref<engine::GameObject> skinChangeView;
  engine::Ref<engine::GameObject> skinChangeButtonView;
  engine::Ref<engine::Transform> charaScale;
  engine::Ref<KW::ODButtonList> oDButtonList;
  engine::Ref<engine::GameObject> selectedModel;
  std::vector<engine::Ref<engine::GameObject>> hideObjects;

  void OnClickSkinChange();
  void OnClickSkin(int skinSeq);
  void OnCloseSkinChangeUI();
  void HideButton();
  void ShowButton();

 protected:
  void OnCreate() override {}

 private:
  void DestroyPreview();
  void ShowPreview(int skinSeq);
};

// A kitten model shown as a still picture (menus): it never joins the level and never moves.
engine::GameObject* MakePreviewModel(int skinSeq, engine::Transform* parent);
// Takes a preview model off the kitten manager's list and destroys it (nothing when empty).
void DestroyPreviewModel(engine::Ref<engine::GameObject>& model);

class NewSkinGetUI : public SingletonComponent<NewSkinGetUI> {
 public:
  static constexpr const char* PLACEMENT = "NewSkinAD";

  engine::Ref<engine::GameObject> newSkinGetView;
  engine::Ref<engine::GameObject> noThanksButton;
  engine::Ref<engine::Transform> charaScale;
  // The screen's own veil and panel, drawn in the world behind the preview model (which is a
  // world object too), shown while the screen is open.
  engine::Ref<engine::GameObject> backdrop;
  std::vector<engine::Ref<engine::GameObject>> hideObjects;
  bool isObtainSkin = false;
  // Sorting orders of the preview are raised by this much, above the backdrop.
  static constexpr int PREVIEW_SORTING_OFFSET = 1000;
  int unlockSkinNum = 0;

  void Activate(int unlockSkinNum);
  void OnClickClaimButton();
  void OnClickNoThanksButton();
  void Close();
  void ObtainNewSkin();
  bool IsOpen() const { return newSkinGetView && newSkinGetView->activeInHierarchy(); }

  void Update() override;
  engine::GameObject* shownModel() const { return shownModel_.get(); }

 protected:
  void OnCreate() override {}
  void OnTeardown() override;

 private:
  engine::Ref<engine::GameObject> shownModel_;
  // The level's world-space labels (box counters), drawn after the world and so above the
  // backdrop: switched off while the screen is open.
  std::vector<engine::Ref<engine::ui::Canvas>> hiddenWorldLabels_;
};

class ClearPrizeseUI : public SingletonComponent<ClearPrizeseUI> {
 public:
  engine::Ref<engine::GameObject> screenView;
  engine::Ref<engine::GameObject> uiView;
  engine::Ref<engine::ui::Image> bg;
  engine::Ref<engine::ui::Text> text;
  engine::Ref<engine::ui::Image> gaugeImage;
  engine::Ref<engine::GameObject> effect;  // a burst of sparkles, played at the end
  float targetPer = 0;
  float startPer = 0;
  engine::Color initC{0, 0, 0, 0};
  engine::Color targetC{0, 0, 0, 0.6f};

  // Fills the gauge from `from` up to p percent.
  void Show(float from, float p);
  void Hide();
  // The value the gauge shows at t (0..1) of its fill from `from` to p.
  static float ValueAt(float from, float p, float t) { return from + t * (p - from); }

 protected:
  void OnCreate() override {}

 private:
  engine::Routine ErShow();
  void PlayEffect();
};

}  // namespace ZEB
