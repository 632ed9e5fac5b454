/*
 * Runs the skin registration first, then the stage select registration, in one call.
 */
#include "src/scenes/templates/MenuTemplates.h"

#include "src/scenes/templates/SkinTemplates.h"
#include "src/scenes/templates/StageSelectTemplates.h"

namespace ZEB {

void RegisterMenuTemplates() {
  RegisterSkinTemplates();
  RegisterStageSelectTemplates();
}

}  // namespace ZEB
