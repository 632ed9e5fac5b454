// Start-up and level numbering: the splash, the home scene's start-up, and level ids from the
// scene list.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/store/PreferenceStore.h"
#include "src/play/level/LevelManager.h"
#include "src/records/StSaveData.h"
#include "src/scenes/GameBoot.h"
#include "src/scenes/StartupScenes.h"
#include "tests/support/EngineFixture.h"

namespace play_test {
namespace {

using ZEB::LevelManager;

class StartupTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The counts and times of a run are held statically, so without this reset a test would start
    // with what the one before it left in memory.
    ZEB::StSaveData::ResetRunState();
  }
  // Five scenes: splash, home, and three levels that each carry a level manager.
  void RegisterFiveScenes() {
    ZEB::RegisterStartupScenes();
    RegisterLevels();
  }
  void RegisterLevels() {
    // The order of registration gives the build index, so LevelA is index 2 only when two scenes
    // were registered first. The level manager is created by the scene's own callback, which is
    // why loading one of these scenes is enough to set the current level.
    for (const char* name : {"LevelA", "LevelB", "LevelC"})
      engine::SceneManager::Register(
          name, [](engine::Scene) { engine::CreateGameObject("LevelManagers")->AddComponent<LevelManager>(); });
  }
};

TEST_F(StartupTest, LevelNumbersFromFiveScenes) {
  // Two empty scenes take indexes 0 and 1, so the three levels land on 2 to 4. Index 4 is then
  // level 4 - 2 + 1 = 3, and level 3 goes back to index 4.
  for (const char* name : {"First", "Second"}) engine::SceneManager::Register(name, [](engine::Scene) {});
  RegisterLevels();
  ASSERT_EQ(engine::SceneManager::sceneCountInBuildSettings(), 5);
  EXPECT_EQ(ZEB::Data::Ins()->NumberOfLevel(), 3);
  EXPECT_EQ(LevelManager::ConvertAsLevelID(2), 1);
  EXPECT_EQ(LevelManager::ConvertAsLevelID(4), 3);
  EXPECT_EQ(LevelManager::ConvertAsBuildIndex(3), 4);
  EXPECT_TRUE(LevelManager::IsLastScene(3));
  EXPECT_FALSE(LevelManager::IsLastScene(2));

  engine::SceneManager::LoadScene(4);
  Frames(1);
  EXPECT_EQ(LevelManager::CurrentLevel, 3);
  EXPECT_FALSE(LevelManager::IsTestScene());

  // A level manager in a scene before the first level: a test scene, level 0.
  engine::SceneManager::LoadScene(1);
  Frames(1);
  // Scene 1 was registered without a level manager, so one is added by hand. No frame runs before
  // the checks: the level, still 3 from the scene before, has to become 0 while the component is
  // being created.
  engine::CreateGameObject("LevelManagers")->AddComponent<LevelManager>();
  EXPECT_TRUE(LevelManager::IsTestScene());
  EXPECT_EQ(LevelManager::CurrentLevel, 0);
}

TEST_F(StartupTest, SplashWaitsASecondThenTheHomeSceneEntersLevelOne) {
  RegisterFiveScenes();
  engine::SceneManager::LoadScene(0);
  Frames(2);
  // The clock is read after the splash has started, so the second checked below is counted from no
  // earlier than its start. The limit of 5 seconds ends the loop if the splash never leaves.
  const float start = engine::Time::time();
  EXPECT_TRUE(engine::Log::Contains("Splash:Start"));
  while (engine::SceneManager::GetActiveScene().buildIndex() == 0 && engine::Time::time() - start < 5) Frames(1);
  EXPECT_GE(engine::Time::time() - start, 1.f);
  EXPECT_TRUE(engine::Log::Contains("Splash:ロード完了"));
  // First run: nothing stored, so the home scene went straight on to level 1.
  Frames(2);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), 2);
  EXPECT_EQ(LevelManager::CurrentLevel, 1);
}

TEST_F(StartupTest, AfterTheLastLevelTheGameStartsAtLevelOneAgain) {
  RegisterFiveScenes();
  // The stored id is the last level finished, and the home scene enters the one after it. 3 is the
  // last level, so the next is level 1 at index 2; the stored 1 further down leads to level 2 at
  // index 3.
  engine::PreferenceStore::SetInt("Pawbridge_PlayingLevelId", 3);
  engine::SceneManager::LoadScene(ZEB::HOME_SCENE);
  Frames(3);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), 2);

  engine::PreferenceStore::SetInt("Pawbridge_PlayingLevelId", 1);
  engine::SceneManager::LoadScene(ZEB::HOME_SCENE);
  Frames(3);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), 3);
}

TEST_F(StartupTest, StartGameRefusesLevelsThatDoNotExist) {
  // RegisterGame supplies the scene list here, not the fixture's helpers. In the calls below a
  // level above 0 comes with an empty scene name, and level 0 leaves the choice to the name.
  ZEB::RegisterGame();
  std::string error;
  EXPECT_FALSE(ZEB::StartGame(99, "", error));
  EXPECT_NE(error.find("no level 99"), std::string::npos);
  EXPECT_FALSE(ZEB::StartGame(0, "Nowhere", error));
  EXPECT_TRUE(ZEB::StartGame(1, "", error));
  Frames(1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), 2);
  EXPECT_TRUE(ZEB::StartGame(0, ZEB::STAGE_SELECT_SCENE, error));
}

}  // namespace
}  // namespace play_test
