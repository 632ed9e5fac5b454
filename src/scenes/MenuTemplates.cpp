/*
 * Registers the skin templates and the stage select templates in one call.
 */
#include "src/scenes/MenuTemplates.h"

#include "src/scenes/SkinTemplates.h"
#include "src/scenes/StageSelectScene.h"

namespace ZEB {

void RegisterMenuTemplates() {
  RegisterSkinTemplates();
  RegisterStageSelectTemplates();
}

}  // namespace ZEB
