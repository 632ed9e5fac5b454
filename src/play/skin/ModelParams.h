#pragma once
// One skin: the icon of the skin menu, the level whose clear offers it, and the templates of
// the stretch animal and the kitten in this skin. A component on the root of a skin template
// (Data.modelParams names those templates).
#include <string>

#include "src/framework/Bases.h"

namespace ZEB {

class ModelParams : public ZebComponent {
 public:
  std::string icon;          // sprite name
  int unlockLevel = 0;       // the level id whose clear offers this skin
  std::string catModelPf;    // template of the stretch animal
  std::string kittyModelPf;  // template of the kitten
};

}  // namespace ZEB
