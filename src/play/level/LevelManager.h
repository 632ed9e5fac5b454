#pragma once
// Level numbering from the scene list, and the level scene's manager.
//
// Level scenes follow the non-level scenes in the list; level 1 sits at build index
// Data.Level0001_BuildIndex, and a scene before it is a test scene with level id 0. Each level
// scene carries one LevelManager: at its creation it publishes the scene's level id and tells
// the play counters that a level begins; on its first frame it starts the music.
#include "engine/core/Scene.h"
#include "src/framework/Singleton.h"
#include "src/play/level/Data.h"

namespace ZEB {

class LevelManager : public SingletonComponent<LevelManager> {
 public:
  // The level id of the scene being played; 0 in a test scene or before any level scene.
  static inline int CurrentLevel = 0;

  static bool IsTestScene() {
    return engine::SceneManager::GetActiveScene().buildIndex() < Data::Ins()->Level0001_BuildIndex;
  }
  static int ConvertAsLevelID(int buildIndex) { return buildIndex - Data::Ins()->Level0001_BuildIndex + 1; }
  static int ConvertAsBuildIndex(int levelID) { return levelID + Data::Ins()->Level0001_BuildIndex - 1; }
  static bool IsLastScene(int level) {
    return ConvertAsBuildIndex(level) >=
           engine::SceneManager::sceneCountInBuildSettings() + 1 - Data::Ins()->Level0001_BuildIndex;
  }

  void Start() override;

 protected:
  void OnCreate() override;
};

}  // namespace ZEB
