#pragma once
// One page of the stage select's cat pager: the skin's cat, its name and how it is unlocked.
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace ZEB {

class SkinPage : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> picture;
  engine::Ref<engine::ui::Text> title;
  engine::Ref<engine::ui::Text> note;

  void Show(int skin);
};

}  // namespace ZEB
