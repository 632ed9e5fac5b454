#pragma once
// Skins in a level scene: the model resetter that swaps the level's placeholder animals and
// kittens for the chosen skin's models, the skin menu with its preview, the new-skin screen
// offered after a clear (claimed with a rewarded video), and the prize gauge of the clear.
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/framework/Singleton.h"
#include "src/play/Kitty.h"
#include "src/play/ModelParams.h"
#include "src/play/animal/StretchAnimal.h"
#include "src/ui/ODButtonList.h"

namespace ZEB {

inline constexpr const char* KITTY_BASE_TAG = "KittyBase";
inline constexpr const char* CAT_BASE_TAG = "CatBase";

// The skins of Data.modelParams, read once from their templates.
struct SkinTable {
  struct Entry {
    std::string icon;
    int unlockLevel = 0;
    std::string catModelPf;
    std::string kittyModelPf;
  };
  static const std::vector<Entry>& All();
  static const Entry* Get(int index);
  static int Count() { return static_cast<int>(All().size()); }
  static void Forget();  // read again on next use (tests)
};

class KittyModelResetter : public ZebComponent {
 public:
  engine::Ref<Kitty> kitty;
  Kitty* ModelReset(int index);
};

class CatModelResetter : public ZebComponent {
 public:
  engine::Ref<StretchAnimal> cat;
  StretchAnimal* ModelReset(int index);
};

class ModelResetter : public SingletonComponent<ModelResetter> {
 public:
  std::vector<engine::Ref<Kitty>> kitties;
  std::vector<engine::Ref<StretchAnimal>> cats;

  void ResetModel(int index);
  void HideCats();
  void ShowCats();
  // Tags the level's own kittens and animals as placeholders (with their resetters) unless the
  // level did so itself; enemies keep their look.
  static void MarkPlaceholders();

  void Start() override;

 protected:
  void OnCreate() override {}
};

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

class NewSkinGetUI : public SingletonComponent<NewSkinGetUI> {
 public:
  static constexpr const char* PLACEMENT = "NewSkinAD";

  engine::Ref<engine::GameObject> newSkinGetView;
  engine::Ref<engine::GameObject> noThanksButton;
  engine::Ref<engine::Transform> charaScale;
  std::vector<engine::Ref<engine::GameObject>> hideObjects;
  bool isObtainSkin = false;
  int unlockSkinNum = 0;

  void Activate(int unlockSkinNum);
  void OnClickClaimButton();
  void OnClickNoThanksButton();
  void Close();
  void ObtainNewSkin();
  bool IsOpen() const { return newSkinGetView && newSkinGetView->activeInHierarchy(); }

  void Update() override;

 protected:
  void OnCreate() override {}

 private:
  engine::Ref<engine::GameObject> shownModel_;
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
  engine::Color initC{0, 0, 0, 0};
  engine::Color targetC{0, 0, 0, 0.6f};

  void Show(float p);
  void Hide();
  // The value the gauge shows at t (0..1) of its fill towards p.
  static float ValueAt(float p, float t) { return t * 20 + (p - 20); }

 protected:
  void OnCreate() override {}

 private:
  engine::Routine ErShow();
  void PlayEffect();
};

}  // namespace ZEB
