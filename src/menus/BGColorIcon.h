#pragma once
// One palette entry's icon on a colour page.
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "src/framework/Bases.h"

namespace ZEB {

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

}  // namespace ZEB
