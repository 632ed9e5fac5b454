#include "src/play/level/LevelManager.h"

#include "src/play/LevelLinks.h"

namespace ZEB {

void LevelManager::OnCreate() {
  CurrentLevel = IsTestScene() ? 0 : ConvertAsLevelID(engine::SceneManager::GetActiveScene().buildIndex());
  LevelLinks::LevelBegins();
}

void LevelManager::Start() { LevelLinks::PlayBGM(); }

}  // namespace ZEB
