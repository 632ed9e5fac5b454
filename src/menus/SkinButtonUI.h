#pragma once
// One skin's button in the skin menu: locked, unlockable (its level cleared: a rewarded video
// earns it) or open.
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/framework/Bases.h"
#include "src/ui/ODButton.h"

namespace ZEB {

class SkinButtonUI : public ZebComponent {
 public:
  engine::Ref<engine::GameObject> iconView;
  engine::Ref<engine::GameObject> lockView;
  engine::Ref<engine::GameObject> unlockableView;
  engine::Ref<engine::GameObject> chosenMark, chosenTick;  // shown on the chosen skin's tile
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
  void MarkChosen(bool chosen);
};

}  // namespace ZEB
