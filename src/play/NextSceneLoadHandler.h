#pragma once
// Scene changes of the play. (A first, minimal form that loads the level directly: the play code
// completes it with the transition, the level end and the retry.)
#include "engine/core/Scene.h"
#include "src/play/LevelManager.h"

namespace ZEB {

class NextSceneLoadHandler {
 public:
  // Loads the level after `levelId`, or level 1 after the last level (or for a negative id).
  static void LoadScene(int levelId) {
    int next = levelId < 0 || LevelManager::IsLastScene(levelId) ? 1 : levelId + 1;
    engine::SceneManager::LoadScene(LevelManager::ConvertAsBuildIndex(next));
  }
};

}  // namespace ZEB
