/*
 * Checks the player statistics that StSaveData keeps and the analytics events it sends. The tests
 * play a run in the game's own order: start-up, entering levels, retries, level end. RecordsTest
 * supplies two clocks moved by hand, so every time and duration is exact. Restart clears what is
 * in memory but keeps the store, and many tests turn on which of the two a value comes from.
 * Results are read back from stored preferences, from the events sent, or from the log.
 */
#include "src/records/StSaveData.h"

#include <gtest/gtest.h>

#include <cctype>

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "tests/records/RecordsFixture.h"

namespace ZEB {
namespace {

using engine::PreferenceStore;

// The order is part of what is tested: the list is compared with the values of an event one by
// one. Events that carry durations put them after these, at positions 13 and 14.
const std::vector<std::string> kBasicNames = {
    "user_id",
    "first_timestamp",
    "total_play_time",
    "awake_count",
    "clear_level__last_id",
    "clear_loop",
    "watched_ad_count",
    "failed_count_total",
    "failed_count_this_level",
    "retry_count_in_playing_total",
    "retry_count_in_playing_this_level",
    "retry_count_after_clear_total",
    "retry_count_after_clear_this_level",
};

// 36 characters, hyphenated lower-case hexadecimal, version 4.
bool IsGuid(const std::string& s) {
  // The length is checked first, which keeps the reads at 14 and 19 within the text. Position 14
  // holds the version digit, and position 19 the variant, which is one of 8, 9, a or b.
  if (s.size() != 36 || s[14] != '4' || std::string("89ab").find(s[19]) == std::string::npos) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // The groups have 8, 4, 4, 4 and 12 digits, which puts the hyphens at 8, 13, 18 and 23.
    bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
    if (hyphen ? s[i] != '-' : std::string("0123456789abcdef").find(s[i]) == std::string::npos) return false;
  }
  return true;
}

// Digits, a point and exactly two decimals.
bool HasTwoDecimals(const std::string& s) {
  auto point = s.find('.');
  // Point and decimals together make three characters: in "20.00" the point is at 2 and 5 - 2 = 3.
  // A text that begins with the point is refused.
  if (point == std::string::npos || point == 0 || s.size() - point != 3) return false;
  // A second point fails here as well: in "1..0" the length fits, but the character at 2 is no
  // digit.
  for (std::size_t i = 0; i < s.size(); ++i)
    if (i != point && !std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

std::vector<std::string> Names(const EventValues& values) {
  std::vector<std::string> names;
  for (const auto& [n, v] : values) names.push_back(n);
  return names;
}

class StSaveDataTest : public testing::RecordsTest {};

TEST_F(StSaveDataTest, FirstStartupMakesTheUserAndTheSecondKeepsIt) {
  StSaveData::OnGameStartup();
  const std::string id = PreferenceStore::GetString("Pawbridge_UserID");
  EXPECT_TRUE(IsGuid(id)) << id;
  EXPECT_EQ(PreferenceStore::GetString("Pawbridge_FirstTimestamp"), "2024/05/01 10:00:00");
  EXPECT_EQ(PreferenceStore::GetString("Pawbridge_time_LevelBegin"), "2024/05/01 10:00:00");
  EXPECT_EQ(PreferenceStore::GetString("Pawbridge_time_LastRetry"), "2024/05/01 10:00:00");
  EXPECT_TRUE(engine::Log::Contains("OnGameStartup: 0000"));

  EventValues values = ValuesOfLast("OnGameStartup");
  EXPECT_EQ(Names(values), kBasicNames) << "13 values in their order";
  EXPECT_EQ(Value(values, "awake_count"), "1");
  EXPECT_EQ(Value(values, "user_id"), id);
  // One event carries the name and each of the 13 values is an event of its own, so a start-up
  // stores 14.
  EXPECT_EQ(Events().size(), 14u);

  // The user id and the first timestamp have to come from the store after this, since nothing is
  // left in memory. The start-up count goes on to 2 for the same reason.
  Restart();
  Advance(3600);
  StSaveData::OnGameStartup();
  EXPECT_EQ(Value(ValuesOfLast("OnGameStartup"), "awake_count"), "2");
  EXPECT_EQ(PreferenceStore::GetString("Pawbridge_UserID"), id);
  EXPECT_EQ(PreferenceStore::GetString("Pawbridge_FirstTimestamp"), "2024/05/01 10:00:00");
}

TEST_F(StSaveDataTest, TheFirstLevelAfterARestartCountsFromTheStoredLevelBegin) {
  StSaveData::OnGameStartup();
  EnterLevel(1);  // restores the times stored at the first start-up
  Advance(20);
  StSaveData::SetRetryMode(RetryMode::Fail);
  EnterLevel(1);  // a retry: moves the last-retry time in memory only
  EventValues retry = ValuesOfLast("OnLevelRetry");
  EXPECT_EQ(Value(retry, "time_from_level_begin"), "20.00");
  EXPECT_EQ(Value(retry, "time_from_last_retry"), "20.00");

  Restart();
  Advance(3600);  // the game was closed for an hour
  StSaveData::OnGameStartup();
  EnterLevel(1);
  // Level 1 was entered before the restart too, but whether an entry is a retry is known from
  // memory only, so this one is a level begin. It carries no durations.
  EXPECT_EQ(Names(ValuesOfLast("OnLevelBegin")), kBasicNames);
  Advance(10.5);
  StSaveData::SetRetryMode(RetryMode::InPlaying);
  EnterLevel(1);
  retry = ValuesOfLast("OnLevelRetry");
  // The stored begin is from the first run, so the time the game was closed counts too: 20 + 3600
  // + 10.5 = 3630.5 seconds. The first retry was not stored, so the last-retry time gives the same
  // figure.
  EXPECT_EQ(Value(retry, "time_from_level_begin"), "3630.50");
  EXPECT_EQ(Value(retry, "time_from_last_retry"), "3630.50") << "the stored last retry is the earlier level begin";
  Advance(4.25);
  EnterLevel(1);
  // The retry just before is now in memory, so the count runs from there and no longer from the
  // stored time.
  EXPECT_EQ(Value(ValuesOfLast("OnLevelRetry"), "time_from_last_retry"), "4.25");
}

TEST_F(StSaveDataTest, EachRetryModeCountsItsOwnTwoKeys) {
  struct Case {
    RetryMode mode;
    const char* total;
    const char* thisLevel;
    const char* valueName;
  } cases[] = {
      {RetryMode::Fail, "Pawbridge_FailedCount_Total", "Pawbridge_FailedCount_ThisLevel", "failed_count_total"},
      {RetryMode::InPlaying, "Pawbridge_RetryCount_InPlaying_Total", "Pawbridge_RetryCount_InPlaying_ThisLevel",
       "retry_count_in_playing_total"},
      {RetryMode::AfterClear, "Pawbridge_RetryCount_AfterClear_Total", "Pawbridge_RetryCount_AfterClear_ThisLevel",
       "retry_count_after_clear_total"},
  };
  StSaveData::OnGameStartup();
  // The first entry is a level begin and counts as no retry, so each mode below starts from 0.
  EnterLevel(2);
  for (const auto& c : cases) {
    StSaveData::SetRetryMode(c.mode);
    // The mode stays set until it is changed, so one call covers both entries and each counter
    // ends at 2.
    EnterLevel(2);
    EnterLevel(2);
    EXPECT_EQ(PreferenceStore::GetInt(c.total), 2) << c.total;
    EXPECT_EQ(PreferenceStore::GetInt(c.thisLevel), 2) << c.thisLevel;
    EventValues values = ValuesOfLast("OnLevelRetry");
    ASSERT_EQ(values.size(), 15u);
    EXPECT_EQ(Value(values, c.valueName), "2");
    EXPECT_EQ(values[13].first, "time_from_level_begin");
    EXPECT_EQ(values[14].first, "time_from_last_retry");
    EXPECT_TRUE(HasTwoDecimals(values[13].second)) << values[13].second;
    EXPECT_TRUE(HasTwoDecimals(values[14].second)) << values[14].second;
  }
  EXPECT_EQ(PreferenceStore::GetInt("Pawbridge_FailedCount_Total"), 2) << "other modes left it alone";
  EXPECT_TRUE(engine::Log::Contains("OnLevelRetry: 0002"));
}

TEST_F(StSaveDataTest, LevelEndStoresTheLevelAndTheLastLevelStartsANewLoop) {
  StSaveData::OnGameStartup();
  EnterLevel(2);
  StSaveData::SetRetryMode(RetryMode::Fail);
  EnterLevel(2);
  Advance(7);
  // The level's own counters are set to 0 before the event is sent, so the event already shows 0
  // for them. The total keeps its 1 failure.
  StSaveData::OnLevelEnd(2);
  EXPECT_EQ(PreferenceStore::GetInt("Pawbridge_PlayingLevelId"), 2);
  EXPECT_EQ(PreferenceStore::GetInt("Pawbridge_FailedCount_ThisLevel"), 0);
  EXPECT_EQ(PreferenceStore::GetInt("Pawbridge_FailedCount_Total"), 1);
  EventValues end = ValuesOfLast("OnLevelEnd");
  ASSERT_EQ(end.size(), 15u);
  for (const char* name :
       {"failed_count_this_level", "retry_count_in_playing_this_level", "retry_count_after_clear_this_level"})
    EXPECT_EQ(Value(end, name), "0") << name;
  EXPECT_EQ(Value(end, "clear_level__last_id"), "2");

  const std::size_t before = Events().size();
  Advance(2);
  EnterLevel(3);  // moving on is a level begin, not a retry
  // The number of events was taken before entering level 3, so this index is the first event which
  // that entry sent.
  EXPECT_EQ(Events()[before].name, "OnLevelBegin");
  // 7 seconds in level 2 and 2 more before moving on make 10:00:09: a new level stores a new begin
  // time.
  EXPECT_EQ(PreferenceStore::GetString("Pawbridge_time_LevelBegin"), "2024/05/01 10:00:09");
  // Ending the last level raises the loop count and stores 0 as the level played, so the next
  // start leads to level 1 again. With one loop done, level 1 is shown as 1 + 1 * 3 = 4.
  StSaveData::OnLevelEnd(kLevels);
  EXPECT_EQ(PreferenceStore::GetInt("Pawbridge_ClearLoop"), 1);
  EXPECT_EQ(PreferenceStore::GetInt("Pawbridge_PlayingLevelId"), 0);
  EnterLevel(1);
  EXPECT_EQ(StSaveData::GetDisplayLevel(), 1 + kLevels);
  EXPECT_TRUE(engine::Log::Contains("OnLevelEnd: 0003"));
}

TEST_F(StSaveDataTest, StartupEntersTheLevelAfterTheStoredOne) {
  struct Case {
    int stored;
    int expectedBuildIndex;
  } cases[] = {{0, 2}, {1, 3}, {2, 4}, {kLevels, 2}, {-4, 2}};
  // The level after the stored one is entered, and level 1 is at index 2, so a stored 1 gives
  // index 3. After the last level, and for a number below 0, the game begins at level 1.
  for (const auto& c : cases) {
    PreferenceStore::SetInt("Pawbridge_PlayingLevelId", c.stored);
    StSaveData::LoadLastPlayingLevel();
    Frames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), c.expectedBuildIndex) << c.stored;
  }
}

TEST_F(StSaveDataTest, InterstitialChancesAreSkippedUntilTheCountPassesTheSetting) {
  Data& data = *Data::Ins();
  const int configured = data.ignoreAdCount;
  ASSERT_EQ(configured, 3);
  std::vector<bool> answers;
  for (int i = 0; i < 7; ++i) answers.push_back(StSaveData::ShouldWatchAd());
  // The first four chances raise the count from 1 to 4 and are skipped; once it is above the
  // setting of 3, ads are allowed and the count stays at 4.
  EXPECT_EQ(answers, (std::vector<bool>{false, false, false, false, true, true, true}));
  EXPECT_EQ(PreferenceStore::GetInt("Pawbridge_IgnoreAdCount"), 4);
  EXPECT_TRUE(engine::Log::Contains("ignorecout:4"));

  StSaveData::TrashAllSaveData();
  // Even a setting of 0 skips one chance, as the count must be above the setting and not just
  // equal to it. The stored count had to be cleared first, or the 4 from before would allow the ad
  // at once.
  data.ignoreAdCount = 0;
  EXPECT_FALSE(StSaveData::ShouldWatchAd());
  EXPECT_TRUE(StSaveData::ShouldWatchAd());
  // The settings object is shared by all tests of the run, so the configured value has to be put
  // back.
  data.ignoreAdCount = configured;

  StSaveData::OnWatchedAd();
  StSaveData::OnWatchedAd();
  EXPECT_EQ(Value(StSaveData::GetBasicEventValues(), "watched_ad_count"), "2");
}

TEST_F(StSaveDataTest, TrashingEverythingMakesTheNextStartupAFirstRun) {
  StSaveData::OnGameStartup();
  const std::string firstId = PreferenceStore::GetString("Pawbridge_UserID");
  EnterLevel(1);
  for (int i = 0; i < 5; ++i) StSaveData::ShouldWatchAd();
  StSaveData::OnLevelEnd(1);

  StSaveData::TrashAllSaveData();
  // The fallback text would come back if the key were gone. An empty text shows that the key is
  // kept with an empty value, and the next start-up has to take that as having no user yet.
  EXPECT_EQ(PreferenceStore::GetString("Pawbridge_UserID", "absent"), "");
  EXPECT_EQ(PreferenceStore::GetFloat("Pawbridge_TotalPlayTime", -1.f), 0.f);
  EXPECT_EQ(PreferenceStore::GetInt("Pawbridge_PlayingLevelId", -1), 0);
  EXPECT_EQ(PreferenceStore::GetString("Pawbridge_time_LastRetry", "absent"), "");

  Restart();
  StSaveData::OnGameStartup();
  EXPECT_NE(PreferenceStore::GetString("Pawbridge_UserID"), firstId);
  EXPECT_EQ(Value(ValuesOfLast("OnGameStartup"), "awake_count"), "1");
  EXPECT_EQ(PreferenceStore::GetInt("Pawbridge_IgnoreAdCount"), 0);
}

TEST_F(StSaveDataTest, TotalPlayTimeAddsTheRealTimeOfEachRun) {
  StSaveData::OnGameStartup();
  Advance(12.5);
  EnterLevel(1);
  // Entering a level adds the time played so far to the stored total, so the values are up to date
  // without a level end.
  EXPECT_EQ(Value(StSaveData::GetBasicEventValues(), "total_play_time"), "12.5");
  Restart();
  StSaveData::OnGameStartup();
  Advance(0.25);
  EnterLevel(1);
  // The real-time clock starts at 0 again after the restart, so this run adds only its own 0.25 to
  // the stored 12.5.
  EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("Pawbridge_TotalPlayTime"), 12.75f);

  // Only the latest pause is taken off.
  StSaveData::OnPause(true);
  Advance(5);
  StSaveData::OnPause(false);
  // The 5 seconds that passed were all spent in the pause, so they are taken off again and the
  // total stays the same.
  StSaveData::OnLevelEnd(1);
  EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("Pawbridge_TotalPlayTime"), 12.75f);
}

TEST_F(StSaveDataTest, AStoredTimeThatDoesNotParseCountsFromNowWithAWarning) {
  StSaveData::OnGameStartup();
  Restart();
  // A month without its leading zero, a day that does not exist, a word and an empty text: each
  // has to be refused as a time.
  const char* bad[] = {"2024/5/1 10:00:00", "2024/02/30 10:00:00", "yesterday", ""};
  for (const char* text : bad) {
    PreferenceStore::SetString("Pawbridge_time_LevelBegin", text);
    // The begin time is read from the store only on the first entry of a run. Without this reset
    // the later texts would not be read at all.
    StSaveData::ResetRunState();
    StSaveData::OnGameStartup();
    // Only the entry into the level may be counted here, not what the start-up logged.
    engine::Log::ClearEntries();
    EnterLevel(1);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 1u) << text;
    EXPECT_TRUE(engine::Log::Contains("Pawbridge_time_LevelBegin")) << text;
    Advance(3);
    EnterLevel(1);
    // The bad text was replaced by the time of the entry, so the retry 3 seconds later counts from
    // there.
    EXPECT_EQ(Value(ValuesOfLast("OnLevelRetry"), "time_from_level_begin"), "3.00") << text;
  }
}

TEST_F(StSaveDataTest, LogWritesEveryValueInOrder) {
  StSaveData::OnGameStartup();
  engine::Log::ClearEntries();
  StSaveData::Log();
  const auto& entries = engine::Log::Entries();
  EventValues all = StSaveData::GetAllEventValues();
  // The 13 basic values are followed by two stored times, given as their date text and not as
  // seconds gone by.
  ASSERT_EQ(all.size(), 15u);
  EXPECT_EQ(all[13].first, "time_LevelBegin");
  EXPECT_EQ(all[14].second, "2024/05/01 10:00:00");
  ASSERT_EQ(entries.size(), 15u);
  for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(entries[i].text, all[i].first + ": " + all[i].second);
}

// The shown level is the level plus every full loop; a stored loop count of any size shows a
// level within range, never a negative one.
TEST_F(StSaveDataTest, TheShownLevelCountsLoopsWithoutOverflowing) {
  // Each loop adds 3 levels: 400000000 loops and level 2 give 1200000002, which still fits an int.
  // The largest count would give three times the largest int, so the result stops at that int, and
  // a negative count is taken as no loop.
  const std::pair<int, int> cases[] = {
      {0, 2}, {2, 2 + 2 * kLevels}, {-5, 2}, {400000000, 1200000002}, {2147483647, 2147483647}};
  // The shown level needs only the current level and the stored loops, so no start-up or level
  // entry is played first.
  LevelManager::CurrentLevel = 2;
  for (const auto& [loops, shown] : cases) {
    PreferenceStore::SetInt("Pawbridge_ClearLoop", loops);
    EXPECT_EQ(StSaveData::GetDisplayLevel(), shown) << loops;
  }
}

}  // namespace
}  // namespace ZEB
