#pragma once
// The skin menu: a preview of the chosen skin and a button per skin; the level's models hide
// while it is open.
#include <vector>

#include "engine/core/GameObject.h"
#include "src/framework/Singleton.h"
#include "src/menus/DeferredView.h"
#include "src/ui/ODButtonList.h"

namespace ZEB {

class SkinChangeUI : public SingletonComponent<SkinChangeUI> {
 public:
  engine::Ref<engine::GameObject> skinChangeView;
  engine::Ref<engine::GameObject> skinChangeButtonView;
  engine::Ref<engine::Transform> charaScale;
  engine::Ref<KW::ODButtonList> oDButtonList;
  engine::Ref<engine::GameObject> selectedModel;
  std::vector<engine::Ref<engine::GameObject>> hideObjects;
  DeferredView viewContents;  // the panel and its skin buttons, made on the first opening

  void OnClickSkinChange();
  bool IsOpen() const { return skinChangeView && skinChangeView->activeSelf(); }
  // A locked skin whose level is cleared: its rewarded video shows, and the skin unlocks and is
  // chosen only on the video's reward. Nothing happens while no video is ready.
  void OfferSkinVideo(int skinSeq);
  void OnSkinVideoRewarded();
  void OnClickSkin(int skinSeq);
  void OnCloseSkinChangeUI();
  void HideButton();
  void ShowButton();

 protected:
  void OnCreate() override {}

 private:
  void DestroyPreview();
  // The chosen skin's tile is marked, and only it.
  void MarkChosen(int skinSeq);
  void ShowPreview(int skinSeq);
  int videoSkin_ = -1;  // the skin whose video was asked for, until its reward
};

}  // namespace ZEB
