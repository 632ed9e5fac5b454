#pragma once
// The background colour page: the chosen entry sets the scene's sky (and, when asked, its fog).
#include "engine/core/GameObject.h"
#include "src/framework/Singleton.h"
#include "src/ui/ODButtonList.h"

namespace ZEB {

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
  // The level shows the stored choice from its start.
  void Start() override;

 protected:
  void OnCreate() override {}
};

}  // namespace ZEB
