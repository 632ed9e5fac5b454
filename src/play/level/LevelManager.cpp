/*
 * Publishes the level id of a scene as it is created, and tests ahead of a start whether a level
 * can be played. CheckPlayable stops at its first failure, with `error` set. On success it leaves
 * the parsed level with LevelSource, so it changes shared state as well as giving an answer.
 */
#include "src/play/level/LevelManager.h"

#include "engine/core/Engine.h"
#include "src/play/LevelLinks.h"
#include "src/play/level/LevelFile.h"
#include "src/play/level/LevelSource.h"

namespace ZEB {
namespace {

// Each run starts before any level scene.
[[maybe_unused]] const bool kCurrentLevelResets = engine::Engine::AddRunStateReset([] {
  LevelManager::CurrentLevel = 0;
  LevelManager::CurrentLevelKey.clear();
});

}  // namespace

void LevelManager::OnCreate() {
  CurrentLevel = IsTestScene() ? 0 : ConvertAsLevelID(engine::SceneManager::GetActiveScene().buildIndex());
  LevelLinks::LevelBegins();
}

void LevelManager::Start() { LevelLinks::PlayBGM(); }

bool LevelManager::CheckPlayable(int level, std::string& error) {
  const Data* data = Data::Ins();
  if (!data) {
    error = "the configuration record \"so--Data\" is missing or broken";
    return false;
  }
  if (LevelSource::Names().empty()) {
    error = "no level " + std::to_string(level) + ": " + LevelSource::Where() + " holds no level files";
    return false;
  }
  if (level < 1 || level > data->NumberOfLevel()) {
    error = "no level " + std::to_string(level) + " (the game has " + std::to_string(data->NumberOfLevel()) + ")";
    return false;
  }
  LevelFile file;
  // The handover is keyed by this scene name: LoadForScene must be asked for the same one, or it
  // reads from the source again.
  const std::string name = engine::SceneManager::NameOfBuildIndex(ConvertAsBuildIndex(level));
  if (!LevelSource::Load(name, file, error)) return false;
  LevelSource::HandOver(name, file);  // the scene that builds it reads the file no more
  return true;
}

}  // namespace ZEB
