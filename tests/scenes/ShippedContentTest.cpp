// What ships around the levels agrees with the levels: the stage list names every level in
// order, in English and Japanese; every skin is offered by a level that exists, each at its own
// level and in its own drawn coat; the levels come in worlds of twelve, each with its scenery.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "engine/render/art/ProceduralArt.h"
#include "engine/services/Localization.h"
#include "src/menus/StageNames.h"
#include "src/play/level/Data.h"
#include "src/play/level/LevelFile.h"
#include "src/play/skin/SkinTable.h"
#include "src/scenes/GameBoot.h"
#include "src/scenes/WorldScenery.h"
#include "tests/support/EngineFixture.h"

namespace {

// Holds separately kept tables against one another: level files on disk, the stage list and music
// in the data asset, the skin table, the translations and the drawn sprites. SetUp registers the
// game after the engine fixture is up, and the tests then read these tables directly without
// loading a scene. Level ids count from 1 while lists and worlds count from 0, so the loops
// convert between the two. Names, icons, unlock levels and floors go into sets, where a failed
// insert reveals a duplicate.
class ShippedContentTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ZEB::RegisterGame();
  }
};

TEST_F(ShippedContentTest, TheStageListNamesEveryLevelInOrderInBothLanguages) {
  const ZEB::Data& data = *ZEB::Data::Ins();
  const int levels = data.NumberOfLevel();
  // Has to stop the test on a mismatch: the loop below indexes this list by id - 1 and would run
  // past the end of a shorter one.
  ASSERT_EQ(static_cast<int>(data.stageParamsList.size()), levels);
  std::set<std::string> english, japanese;
  for (int id = 1; id <= levels; ++id) {
    char name[32];
    std::snprintf(name, sizeof name, "levels/Level%04d", id);
    ZEB::LevelFile level;
    std::string error;
    ASSERT_TRUE(ZEB::LevelFile::Load(name, level, error)) << error;
    const ZEB::StageParams& stage = data.stageParamsList[static_cast<std::size_t>(id - 1)];
    EXPECT_EQ(stage.name, level.name) << name;
    char key[32];
    std::snprintf(key, sizeof key, "stage/%04d/name", id);
    const std::string en = engine::Localization::Translate(key, "en"), ja = engine::Localization::Translate(key, "ja");
    EXPECT_EQ(en, level.name) << key;
    // The Japanese name may be neither the key echoed back nor a copy of the English one.
    EXPECT_NE(ja, key) << key;
    EXPECT_NE(ja, en) << key;
    EXPECT_TRUE(english.insert(en).second) << "two levels named " << en;
    EXPECT_TRUE(japanese.insert(ja).second) << "two levels named " << ja;
  }
  // StageTitle takes no language, so the current one is switched for these checks and set back to
  // English afterwards.
  engine::Localization::SetLanguage("ja");
  EXPECT_EQ(ZEB::StageTitle(1, "The First"), engine::Localization::Translate("stage/0001/name", "ja"));
  // One past the last level has no stage name, so the title passed in must come back.
  EXPECT_EQ(ZEB::StageTitle(levels + 1, "Not Translated"), "Not Translated");
  engine::Localization::SetLanguage("en");
}

TEST_F(ShippedContentTest, EverySkinIsOfferedByALevelThatExistsInACoatOfItsOwn) {
  const ZEB::Data& data = *ZEB::Data::Ins();
  const int skins = ZEB::SkinTable::Count();
  // The minimum grows by one skin per five levels up to ten: 20 levels need 1 + 4 = 5, and 60
  // would give 13, capped at 10.
  EXPECT_GE(skins, std::min(10, 1 + data.NumberOfLevel() / 5));
  EXPECT_LE(skins, engine::ProceduralArt::SkinCount());
  std::set<int> levels;
  std::set<std::string> icons;
  // Starts at 1: skin 0 counts towards the total but isn't checked for an unlock level, icon or
  // name.
  for (int skin = 1; skin < skins; ++skin) {
    const ZEB::SkinTable::Entry* entry = ZEB::SkinTable::Get(skin);
    ASSERT_NE(entry, nullptr) << skin;
    EXPECT_GE(entry->unlockLevel, 1) << skin;
    EXPECT_LE(entry->unlockLevel, data.NumberOfLevel()) << "skin " << skin;
    EXPECT_TRUE(levels.insert(entry->unlockLevel).second) << "skin " << skin;
    EXPECT_TRUE(icons.insert(entry->icon).second) << "skin " << skin << " shares its coat";
    char key[32];
    std::snprintf(key, sizeof key, "skin/%05d/name", skin);
    EXPECT_NE(engine::Localization::Translate(key, "en"), key);
    EXPECT_NE(engine::Localization::Translate(key, "ja"), key);
  }
}

TEST_F(ShippedContentTest, LevelsComeInWorldsOfTwelveEachWithItsScenery) {
  EXPECT_EQ(ZEB::WorldOfLevel(1), 0);
  EXPECT_EQ(ZEB::WorldOfLevel(12), 0);
  EXPECT_EQ(ZEB::WorldOfLevel(13), 1);
  EXPECT_EQ(ZEB::WorldOfLevel(60), 4);
  // Levels 49 to 60 are world 4; 61 would begin a sixth world and wraps round to 0.
  EXPECT_EQ(ZEB::WorldOfLevel(61), 0);
  EXPECT_EQ(ZEB::WorldOfLevel(0), 0);
  std::set<std::string> floors;
  for (int world = 0; world < ZEB::WORLD_COUNT; ++world) {
    EXPECT_TRUE(engine::ProceduralArt::Shared().Has(std::string("scenery_") + ZEB::WorldKey(world))) << world;
    EXPECT_TRUE(engine::ProceduralArt::Shared().Has(ZEB::WorldFloorSprite(world))) << world;
    EXPECT_TRUE(floors.insert(ZEB::WorldFloorSprite(world)).second) << world;
  }
  // Each shipped level names the world it stands in, whose music it plays.
  const ZEB::Data& data = *ZEB::Data::Ins();
  for (int id = 1; id <= data.NumberOfLevel(); ++id) {
    char name[32];
    std::snprintf(name, sizeof name, "levels/Level%04d", id);
    ZEB::LevelFile level;
    std::string error;
    ASSERT_TRUE(ZEB::LevelFile::Load(name, level, error)) << error;
    // The world written in the file must match the one worked out from the level's number, so
    // moving a level across a boundary of twelve means updating its file.
    EXPECT_EQ(level.world, ZEB::WorldOfLevel(id)) << name;
    EXPECT_LT(level.world, static_cast<int>(data.worldMusic.size())) << name;
  }
}

}  // namespace
