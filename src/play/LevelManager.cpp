/*
 * Takes CurrentLevel from the scene's build index, or 0 in a test scene, before the play counters
 * hear of the level.
 */
#include "src/play/LevelManager.h"

#include "src/play/LevelLinks.h"
#include "src/records/StSaveData.h"

namespace ZEB {

void LevelManager::OnCreate() {
  CurrentLevel = IsTestScene() ? 0 : ConvertAsLevelID(engine::SceneManager::GetActiveScene().buildIndex());
  StSaveData::OnLevelBegin();
}

void LevelManager::Start() { LevelLinks::PlayBGM(); }

}  // namespace ZEB
