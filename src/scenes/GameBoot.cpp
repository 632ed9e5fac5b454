#include "src/scenes/GameBoot.h"

#include "engine/core/Scene.h"
#include "src/audio/GameAudio.h"
#include "src/play/level/LevelManager.h"
#include "src/records/StSaveData.h"
#include "src/scenes/GameLinks.h"
#include "src/scenes/LevelContent.h"
#include "src/scenes/StartupScenes.h"
#include "src/scenes/TestLevel.h"
#include "src/scenes/templates/KittyTemplates.h"
#include "src/scenes/templates/MenuTemplates.h"
#include "src/scenes/templates/PropTemplates.h"
#include "src/scenes/templates/StretchAnimalTemplates.h"

namespace ZEB {

void RegisterGame() {
  LinkGameLayers();
  // The persistent sound manager exists before any scene can play a button or prop sound.
  KW::CreateAudioManager();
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

std::string ConfigurationProblem() {
  if (Data::Ins()) return {};
  return std::string("the configuration record \"") + Data::RESOURCE_NAME + "\" cannot be used: " + Data::LoadProblem();
}

bool StartGame(int level, const std::string& sceneName, std::string& error) {
  // Every scene needs the configuration record: without it the run stops here, named.
  if (!Data::Ins()) {
    error = ConfigurationProblem();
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
    engine::SceneManager::LoadScene(0);  // the splash leads to the start-up (and makes its music)
    return true;
  }
  if (!LevelManager::CheckPlayable(level, error)) return false;
  PrepareLevelMusic(level);
  StSaveData::EnsureGameStartup();
  engine::SceneManager::LoadScene(LevelManager::ConvertAsBuildIndex(level));
  return true;
}

}  // namespace ZEB
