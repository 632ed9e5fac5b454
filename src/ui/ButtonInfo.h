#pragma once
// What a button does when it is selected: events wired by the scene, a long-hold action, an
// action for a click on the already selected button, and an Activator that shows, hides,
// enables and disables other things.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/UiEvent.h"
#include "src/framework/Bases.h"

namespace KW {

struct Activator {
  std::vector<engine::Ref<engine::GameObject>> SetActive;
  std::vector<engine::Ref<engine::Object>> SetEnable;  // components
  std::vector<engine::Ref<engine::GameObject>> SetInactive;
  std::vector<engine::Ref<engine::Object>> SetDisable;  // components

  // flg true: SetActive shown, SetEnable enabled, SetInactive hidden, SetDisable disabled;
  // flg false the other way round. An entry that is not a component is reported and skipped.
  void Execute(bool flg) const;
};

struct ButtonInfo {
  static constexpr float longHoldSec = 1.0f;

  bool repeatable = false;
  engine::ui::UiEvent<> OnExecute;
  float delaySec = 0;
  engine::ui::UiEvent<> OnDelayExecute;
  bool isLongHold = false;
  engine::ui::UiEvent<> OnLongHold;
  bool canClickInSelect = false;
  engine::ui::UiEvent<> OnSelectInSelect;
  Activator activator;

  bool isDelay() const { return delaySec > 0; }
};

class ButtonInfoHolder : public MirafuBehaviour {
 public:
  ButtonInfo info;
};

}  // namespace KW
