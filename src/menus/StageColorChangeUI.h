#pragma once
// The stage colour page: the chosen entry recolours a list of shared stage materials.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "src/framework/Singleton.h"
#include "src/ui/ODButtonList.h"

namespace ZEB {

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
  // The level shows the stored choice from its start.
  void Start() override;

 protected:
  void OnCreate() override {}
};

}  // namespace ZEB
