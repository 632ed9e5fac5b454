#pragma once
// The level label, "LEVEL n", with the displayed level that keeps counting across loops.
// And the debug tools' level jump: a typed level number loads that level at once.
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "src/framework/Bases.h"

namespace ZEB {

class LevelText : public ZebComponent {
 public:
  engine::Ref<engine::ui::Text> text;
  void Start() override;
};

class StageJump : public ZebComponent {
 public:
  // The typed text: a field's text, or a label the debug panel edits.
  engine::Ref<engine::ui::Text> inputField;
  engine::Ref<engine::ui::Text> text;
  void Start() override;
  // Loads the typed level when it is a whole number from 1 to Data.NumberOfLevel.
  void OnclickButton();
  // The same for a given text (the input field's).
  static bool TryJump(const std::string& typed);
};

}  // namespace ZEB
