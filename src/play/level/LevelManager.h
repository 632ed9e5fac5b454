#pragma once
// Level numbering from the scene list, and the level scene's manager.
//
// Level scenes follow the non-level scenes in the list; level 1 sits at build index
// Data.Level0001_BuildIndex, and a scene before it is a test scene with level id 0. Each level
// scene carries one LevelManager: at its creation it publishes the scene's level id and tells
// the play counters that a level begins; on its first frame it starts the music.
#include <string>

#include "engine/core/Scene.h"
#include "src/framework/Singleton.h"
#include "src/play/level/Config.h"

namespace ZEB {

class LevelManager : public SingletonComponent<LevelManager> {
 public:
  // The level id of the scene being played; 0 in a test scene or before any level scene.
  static inline int CurrentLevel = 0;
  // What the records know the level being played by when it is not a shipped one (its content
  // key, LevelSource::ContentKey); empty for a shipped level. Set by the level scene's builder.
  static inline std::string CurrentLevelKey;

  static bool IsTestScene() {
    return engine::SceneManager::GetActiveScene().buildIndex() < Config().Level0001_BuildIndex;
  }
  static int ConvertAsLevelID(int buildIndex) { return buildIndex - Config().Level0001_BuildIndex + 1; }
  static int ConvertAsBuildIndex(int levelID) { return levelID + Config().Level0001_BuildIndex - 1; }
  static bool IsLastScene(int level) {
    return ConvertAsBuildIndex(level) >=
           engine::SceneManager::sceneCountInBuildSettings() + 1 - Config().Level0001_BuildIndex;
  }

  // Whether level `level` (from 1) can be played: the configuration record is there, the level
  // exists and its file reads. False with one message naming what is wrong.
  static bool CheckPlayable(int level, std::string& error);

  void Start() override;

 protected:
  void OnCreate() override;
};

}  // namespace ZEB
