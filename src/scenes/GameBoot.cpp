#include "src/scenes/GameBoot.h"

#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "src/play/LevelManager.h"
#include "src/play/level/LevelFile.h"
#include "src/records/StSaveData.h"
#include "src/scenes/KittyTemplates.h"
#include "src/scenes/LevelContent.h"
#include "src/scenes/MenuTemplates.h"
#include "src/scenes/PropTemplates.h"
#include "src/scenes/StartupScenes.h"
#include "src/scenes/TestLevel.h"
#include "src/scenes/templates/StretchAnimalTemplates.h"

namespace ZEB {

void RegisterGame() {
  if (engine::SceneManager::sceneCountInBuildSettings() > 0) return;  // already registered with this engine
  RegisterStartupScenes();
  RegisterStretchAnimalTemplates();
  RegisterKittyTemplates();
  RegisterPropTemplates();
  RegisterMenuTemplates();
  // The levels, in level order from Data.Level0001_BuildIndex on: the files of assets/levels/
  // (the level built in code stays loadable by name).
  if (RegisterLevelScenes() > 0) engine::SceneManager::RegisterUnlisted(TEST_LEVEL_SCENE, BuildTestLevel);
  else engine::SceneManager::Register(TEST_LEVEL_SCENE, BuildTestLevel);
}

bool CheckPlayableLevel(int level, std::string& error) {
  const Data* data = Data::Ins();
  if (!data) {
    error = "the configuration record \"so--Data\" is missing or broken";
    return false;
  }
  if (engine::Resources::ListFolder("levels").empty()) {
    error = "no level " + std::to_string(level) + ": assets/levels/ holds no level files";
    return false;
  }
  if (level < 1 || level > data->NumberOfLevel()) {
    error = "no level " + std::to_string(level) + " (the game has " + std::to_string(data->NumberOfLevel()) + ")";
    return false;
  }
  LevelFile file;
  return LevelFile::Load("levels/" + engine::SceneManager::NameOfBuildIndex(LevelManager::ConvertAsBuildIndex(level)),
                         file, error);
}

bool StartGame(int level, const std::string& sceneName, std::string& error) {
  // Every scene needs the configuration record: without it the run stops here, named.
  if (!Data::Ins()) {
    error = "the configuration record \"so--Data\" is missing or broken";
    return false;
  }
  if (!sceneName.empty()) {
    if (!engine::SceneManager::Exists(sceneName)) {
      error = "no scene named '" + sceneName + "'";
      return false;
    }
    StSaveData::EnsureGameStartup();
    engine::SceneManager::LoadScene(sceneName);
    return true;
  }
  if (level <= 0) {
    engine::SceneManager::LoadScene(0);  // the splash leads to the start-up
    return true;
  }
  if (!CheckPlayableLevel(level, error)) return false;
  StSaveData::EnsureGameStartup();
  engine::SceneManager::LoadScene(LevelManager::ConvertAsBuildIndex(level));
  return true;
}

}  // namespace ZEB
