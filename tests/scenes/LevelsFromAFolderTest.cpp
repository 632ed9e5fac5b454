// Levels from a folder (--levels DIR) are the levels of the stage select, with their own names
// and pictures, and clearing one keeps only its own mark: the shipped levels' records, the play
// counters and the analytics stay as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/art/ProceduralArt.h"
#include "engine/services/AttributionService.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/menus/StageSelect.h"
#include "src/play/kitty/KittyManager.h"
#include "src/play/level/LevelFile.h"
#include "src/play/level/LevelSource.h"
#include "src/play/replay/Replay.h"
#include "src/records/LevelFileClears.h"
#include "src/records/SaveData.h"
#include "src/records/StSaveData.h"
#include "src/scenes/GameBoot.h"
#include "tests/support/EngineFixture.h"

namespace {

class LevelsFromAFolderTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ZEB::StSaveData::ResetRunState();
    engine::AttributionService::ClearStoredEvents();
    dir = testing_support::FreshTestDir("folder");
    for (const auto& [file, name] : {std::pair{"Level0001", "Folder One"}, std::pair{"Level0002", "Folder Two"}}) {
      ZEB::LevelFile level;
      std::string error;
      ASSERT_TRUE(ZEB::LevelFile::Load(std::string("levels/") + file, level, error)) << error;
      level.name = name;
      ASSERT_TRUE(level.Save(dir + "/" + file + ".json", error)) << error;
    }
    ZEB::LevelSource::UseFolder(dir);
    ZEB::RegisterGame();
  }
  void TearDown() override {
    ZEB::LevelSource::UseShipped();
    EngineTest::TearDown();
  }
  std::string Key(const std::string& name) {
    ZEB::LevelFile level;
    std::string error;
    EXPECT_TRUE(ZEB::LevelSource::Load(name, level, error)) << error;
    return ZEB::LevelSource::ContentKey(level);
  }
  std::string dir;
};

TEST_F(LevelsFromAFolderTest, ClearingOneMarksItAloneAndTheStageSelectShowsTheFolder) {
  ZEB::Replay replay;
  std::string error;
  ASSERT_TRUE(ZEB::Replay::LoadFile(std::string(PB_SOURCE_ASSETS_DIR) + "/replays/Level0001.json", replay, error))
      << error;
  ASSERT_EQ(ZEB::PlayReplay(engine(), replay).outcome, ZEB::ReplayOutcome::Cleared);

  EXPECT_TRUE(ZEB::LevelFileClears::IsCleared(Key("Level0001")));
  EXPECT_FALSE(ZEB::LevelFileClears::IsCleared(Key("Level0002")));
  EXPECT_FALSE(engine::SaveStore::HasKey(ZEB::SaveData::CLEAR_STAGE_LIST_KEY));
  EXPECT_EQ(ZEB::StSaveData::LastPlayingLevelId(), 0);
  for (const auto& e : engine::AttributionService::StoredEvents()) EXPECT_NE(e.name, "OnLevelBegin");

  engine::SceneManager::LoadScene("StageSelect");
  Frames(3);
  ZEB::StageButtonList* list = ZEB::StageButtonList::Ins();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->list.size(), 2u);
  const ZEB::StageButtonUI& first = *list->list[0];
  EXPECT_TRUE(first.isCleared);
  EXPECT_EQ(first.stageText->text(), "Folder One");
  const std::string picture = "Stage/File/" + Key("Level0001");
  EXPECT_EQ(first.stageImage->sprite() ? first.stageImage->sprite()->name : "", picture);
  EXPECT_TRUE(engine::ProceduralArt::Shared().Has(picture));
  EXPECT_TRUE(list->list[1]->isNext);
}

// A start reads its level's file once: the scene plays the level the start checked, even when
// the file is changed in between; the next start reads the file again.
TEST_F(LevelsFromAFolderTest, AStartReadsItsLevelOnce) {
  std::string error;
  ASSERT_TRUE(ZEB::StartGame(1, "", error)) << error;
  std::ofstream(dir + "/Level0001.json") << "{\"name\": ";
  Frames(3);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Level0001");  // not refused and moved on from
  ASSERT_NE(ZEB::KittyManager::Ins(), nullptr);
  EXPECT_GT(ZEB::KittyManager::Ins()->Count(), 0);
  EXPECT_FALSE(ZEB::StartGame(1, "", error));
  EXPECT_EQ(error.rfind(dir + "/Level0001.json: bad JSON", 0), 0u) << error;
}

}  // namespace
