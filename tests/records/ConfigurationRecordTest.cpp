// The configuration record "so--Data" and the level numbering that rests on it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "src/play/level/Data.h"
#include "src/play/level/LevelManager.h"
#include "tests/records/RecordsFixture.h"
#include "tests/support/RunProgram.h"

namespace ZEB {
namespace {

// Adds nothing to RecordsTest, whose set-up registers the five scenes that the level numbering
// below is counted from.
class ConfigurationRecordTest : public testing::RecordsTest {};

TEST_F(ConfigurationRecordTest, TheShippedRecordLoadsOnceWithItsTunedValues) {
  Data* data = Data::Ins();
  ASSERT_NE(data, nullptr);
  // Each call gives the same object, so a value changed through it stays changed for later tests.
  // A test that tunes a field has to put the old value back.
  EXPECT_EQ(Data::Ins(), data) << "kept for the run";
  EXPECT_TRUE(data->BGM);
  EXPECT_EQ(data->Level0001_BuildIndex, 2);
  EXPECT_EQ(data->ignoreAdCount, 3);
  EXPECT_FLOAT_EQ(data->bodyHeight, 0.674f);
  EXPECT_EQ(data->backGrounMusic.size(), 3u);
  EXPECT_GT(data->faceUpDuration, 0.f);
  EXPECT_FALSE(data->modelParams.empty());
  ASSERT_FALSE(data->stageParamsList.empty());
  EXPECT_EQ(data->stageParamsList[0].name, "The First");
  EXPECT_STREQ(Data::Kitty_Tag, "Kitty");
}

// Every field of the shipped record is required and ranged: a field left out, of the wrong
// type, out of its range or unknown is refused with one message naming it.
TEST_F(ConfigurationRecordTest, EveryFieldIsRequiredAndRangedAndABadOneIsNamed) {
  const std::string text = testing_support::ReadFileBytes(std::string(PB_SOURCE_ASSETS_DIR) + "/so--Data.json");
  const nlohmann::json shipped = nlohmann::json::parse(text);
  Data fresh;
  std::string error;
  // The unchanged record has to pass first. Otherwise the refusals below could all come from one
  // fault in the record and prove nothing about the field in question.
  ASSERT_TRUE(fresh.Deserialize(shipped, error)) << error;

  for (const auto& [key, value] : shipped.items()) {
    // One field is removed at a time and read into a new Data, so nothing carries over from the
    // round before. A field that quietly fell back to a default would fail here under its own
    // name.
    nlohmann::json without = shipped;
    without.erase(key);
    Data d;
    error.clear();
    EXPECT_FALSE(d.Deserialize(without, error)) << key;
    EXPECT_EQ(error, "so--Data.json: field '" + key + "': missing");
  }
  // Each case spoils a single field. Values are not converted: the text "3" is no number, 1 is no
  // truth value, and 1.5 is refused for a count rather than rounded. 1e308 does not fit a float,
  // yet it has to get the plain range message. The range of Level0001_BuildIndex holds only the
  // value 2.
  struct Case {
    const char* field;
    nlohmann::json value;
    const char* message;
  } cases[] = {
      {"ignoreAdCount", "3", "expected a whole number from 0 to 1000000"},
      {"ignoreAdCount", 1.5, "expected a whole number from 0 to 1000000"},
      {"BGM", 1, "expected true or false"},
      {"backGrounMusic", {"BGM_01", 2}, "expected a list of at least 1 names (texts that are not empty)"},
      {"stageParamsList", nlohmann::json::parse(R"([{"name": 1, "image": "x"}])"),
       "expected a list of {\"name\": text, \"image\": text}"},
      {"volumeScale", 1.5, "expected a number from 0 to 1"},
      {"bodyHeight", -1, "expected a number from 0.05 to 10"},
      {"kittySpeed_Normal", 1e30, "expected a number from 0 to 10000"},
      {"inputStretch_Ease", 1e308, "expected a number from 0.01 to 1"},
      {"Level0001_BuildIndex", 3, "expected a whole number from 2 to 2"},
      {"goalVoice", "", "expected a name (a text that is not empty)"},
      {"kittySpeedLow", 1, "unknown field"},
  };
  for (const auto& c : cases) {
    nlohmann::json changed = shipped;
    // The assignment replaces a field that exists and adds one that does not, which is how the
    // last case brings in its unknown name.
    changed[c.field] = c.value;
    Data d;
    error.clear();
    EXPECT_FALSE(d.Deserialize(changed, error)) << c.field;
    EXPECT_EQ(error, std::string("so--Data.json: field '") + c.field + "': " + c.message);
  }
}

TEST_F(ConfigurationRecordTest, LevelsAreNumberedFromTheFirstLevelsBuildIndex) {
  // Five scenes with level 1 at build index 2.
  EXPECT_EQ(Data::Ins()->NumberOfLevel(), 3);
  // Two of the five scenes come before level 1, so index 4 is level 4 - 2 + 1 = 3, and level 3 is
  // index 3 + 2 - 1 = 4.
  EXPECT_EQ(LevelManager::ConvertAsLevelID(2), 1);
  EXPECT_EQ(LevelManager::ConvertAsLevelID(4), 3);
  EXPECT_EQ(LevelManager::ConvertAsBuildIndex(3), 4);
  EXPECT_TRUE(LevelManager::IsLastScene(3));
  EXPECT_FALSE(LevelManager::IsLastScene(2));

  // The scenes of this fixture create no level manager, so the answer rests on the active scene
  // alone: index 1 lies before the first level, index 2 is the first level.
  engine::SceneManager::LoadScene(1);
  Frames(1);
  EXPECT_TRUE(LevelManager::IsTestScene());
  engine::SceneManager::LoadScene(2);
  Frames(1);
  EXPECT_FALSE(LevelManager::IsTestScene());
}

}  // namespace
}  // namespace ZEB
