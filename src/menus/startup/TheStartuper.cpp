/*
 * Records the start-up before it loads the last level played.
 */
#include "src/menus/startup/TheStartuper.h"

#include "src/records/StSaveData.h"

namespace ZEB {

void TheStartuper::Awake() {
  StSaveData::EnsureGameStartup();
  StSaveData::LoadLastPlayingLevel();
}

}  // namespace ZEB
