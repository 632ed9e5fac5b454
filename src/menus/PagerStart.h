#pragma once
// Starts the stage select's cat pager on the chosen skin once the records are readable.
#include "engine/core/Component.h"
#include "src/menus/LoopPager.h"

namespace ZEB {

class PagerStart : public engine::Component {
 public:
  engine::Ref<HorizontalLoop_ScrollRectContent> pager;
  void Start() override;
};

}  // namespace ZEB
