#pragma once
// The skin menu's buttons, in skin order.
#include <vector>

#include "src/framework/Singleton.h"
#include "src/menus/SkinButtonUI.h"

namespace ZEB {

class SkinButtonList : public SingletonComponent<SkinButtonList> {
 public:
  std::vector<engine::Ref<SkinButtonUI>> list;
  void AddChildren();

 protected:
  void OnCreate() override {}
};

}  // namespace ZEB
