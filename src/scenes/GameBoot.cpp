#include "src/scenes/GameBoot.h"

#include "engine/core/Scene.h"

namespace ZEB {

// The scene builders land with the play code; until then the game has an empty splash.
void RegisterGame() {
  if (engine::SceneManager::sceneCountInBuildSettings() == 0) engine::SceneManager::Register("Splash", [](engine::Scene) {});
}

bool StartGame(int level, const std::string& sceneName, std::string& error) {
  if (!sceneName.empty()) {
    if (!engine::SceneManager::Exists(sceneName)) {
      error = "no scene named '" + sceneName + "'";
      return false;
    }
    engine::SceneManager::LoadScene(sceneName);
    return true;
  }
  const int buildIndex = level > 0 ? level + 1 : 0;
  if (buildIndex >= engine::SceneManager::sceneCountInBuildSettings()) {
    error = "no level " + std::to_string(level);
    return false;
  }
  engine::SceneManager::LoadScene(buildIndex);
  return true;
}

}  // namespace ZEB
