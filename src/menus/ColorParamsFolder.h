#pragma once
// The level scene's palette, as the two colour pages offer it.
#include <vector>

#include "src/framework/Singleton.h"
#include "src/menus/ColorPalette.h"

namespace ZEB {

class ColorParamsFolder : public SingletonComponent<ColorParamsFolder> {
 public:
  std::vector<ColorParams> colorParams;

 protected:
  void OnCreate() override {}
};

}  // namespace ZEB
