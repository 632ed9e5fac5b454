// The configuration record "so--Data" and the level numbering that rests on it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "src/play/level/Data.h"
#include "src/play/level/LevelManager.h"
#include "tests/records/RecordsFixture.h"

namespace ZEB {
namespace {

// The tests use both the shared record from Data::Ins() and separate Data objects filled from
// small JSON texts, so bad input is never read into the shared one.
class ConfigurationRecordTest : public testing::RecordsTest {};

TEST_F(ConfigurationRecordTest, TheShippedRecordLoadsOnceWithItsTunedValues) {
  Data* data = Data::Ins();
  ASSERT_NE(data, nullptr);
  // A second call hands back the same object, so a change made through one pointer is seen by all
  // later callers.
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

TEST_F(ConfigurationRecordTest, AbsentFieldsKeepTheirDefaultsAndABadOneIsNamed) {
  Data fresh;
  std::string error;
  // An empty object is valid input: no field is required. BGM stays false here although the
  // shipped record turns it on, which tells a default from a loaded value.
  ASSERT_TRUE(fresh.Deserialize(nlohmann::json::object(), error)) << error;
  EXPECT_FALSE(fresh.BGM);
  EXPECT_FLOAT_EQ(fresh.tiltNeckCutely_Degree, 8.f);
  EXPECT_FLOAT_EQ(fresh.facePosition_Left, -0.23f);
  EXPECT_EQ(fresh.Level0001_Name, "Level0001_k1c1_TheFirst");

  // Each case pairs one value of the wrong kind with the quoted field name the error must hold. A
  // wrong entry inside a list is reported under the list's own name, as with the number in
  // stageParamsList.
  struct Case {
    const char* json;
    const char* field;
  } cases[] = {
      {R"({"ignoreAdCount": "3"})", "'ignoreAdCount'"},
      {R"({"ignoreAdCount": 1.5})", "'ignoreAdCount'"},
      {R"({"BGM": 1})", "'BGM'"},
      {R"({"backGrounMusic": ["BGM_01", 2]})", "'backGrounMusic'"},
      {R"({"stageParamsList": [{"name": 1}]})", "'stageParamsList'"},
      {R"({"volumeScale": 1.5})", "'volumeScale'"},
  };
  for (const auto& c : cases) {
    // A new record and a cleared error for each case, so a message left from the case before
    // cannot satisfy the search.
    Data d;
    error.clear();
    EXPECT_FALSE(d.Deserialize(nlohmann::json::parse(c.json), error)) << c.json;
    EXPECT_NE(error.find(c.field), std::string::npos) << error;
  }
}

TEST_F(ConfigurationRecordTest, LevelsAreNumberedFromTheFirstLevelsBuildIndex) {
  // Five scenes with level 1 at build index 2.
  EXPECT_EQ(Data::Ins()->NumberOfLevel(), 3);
  // An id is the build index less the first level's index, plus 1: 4 - 2 + 1 = 3.
  // ConvertAsBuildIndex undoes this.
  EXPECT_EQ(LevelManager::ConvertAsLevelID(2), 1);
  EXPECT_EQ(LevelManager::ConvertAsLevelID(4), 3);
  EXPECT_EQ(LevelManager::ConvertAsBuildIndex(3), 4);
  EXPECT_TRUE(LevelManager::IsLastScene(3));
  EXPECT_FALSE(LevelManager::IsLastScene(2));

  // Index 1 is the last before the levels and index 2 the first level, so the two loads test both
  // sides of the limit. Each needs a frame to take effect.
  engine::SceneManager::LoadScene(1);
  Frames(1);
  EXPECT_TRUE(LevelManager::IsTestScene());
  engine::SceneManager::LoadScene(2);
  Frames(1);
  EXPECT_FALSE(LevelManager::IsTestScene());
}

}  // namespace
}  // namespace ZEB
