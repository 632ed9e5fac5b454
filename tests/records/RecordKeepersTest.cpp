// The cleared-level and skin records, the analytics component and the interstitial event.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <numeric>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/SaveStore.h"
#include "engine/store/StoreDatabase.h"
#include "src/records/SaveData.h"
#include "src/records/SkinSaveData.h"
#include "src/records/TenjinManager.h"
#include "src/records/UserEventReporter.h"
#include "tests/records/RecordsFixture.h"

namespace ZEB {
namespace {

class RecordKeepersTest : public testing::RecordsTest {
 protected:
  template <class T>
  T& Make() {
    // The component gets an object named after its type and is owned by it; the reference stays
    // valid only as long as that object lives.
    T* c = engine::CreateGameObject(engine::ShortTypeName(typeid(T)))->AddComponent<T>();
    // Code that goes through Ins() has to reach this same instance, or a test would check one
    // object while the code changes another.
    EXPECT_EQ(T::Ins(), c);
    return *c;
  }
};

TEST_F(RecordKeepersTest, ClearedLevelsKeepTheOrderOfTheirFirstClearOnce) {
  SaveData& save = Make<SaveData>();
  save.LoadData();
  EXPECT_TRUE(save.ClearStageList().empty());
  save.AddClearLevel(3);
  save.AddClearLevel(1);
  save.AddClearLevel(3);  // again, or in a later loop of the levels
  EXPECT_EQ(save.ClearStageList(), (std::vector<int>{3, 1}));

  // A reader sorting the list in place changes memory only, until a later save.
  std::sort(save.ClearStageList().begin(), save.ClearStageList().end());
  // ClearStageList hands out the list itself, not a copy, so memory now holds 1, 3 while the store
  // still has 3, 1. The reload below drops the sorted order.
  EXPECT_EQ(engine::SaveStore::LoadIntList("ClearStageList", {}), (std::vector<int>{3, 1}));
  save.LoadData();
  EXPECT_EQ(save.ClearStageList(), (std::vector<int>{3, 1}));

  // Setting the list replaces the stored one as a whole and writes it at once; nothing is merged
  // with the earlier levels.
  save.SetClearStageList({2});
  EXPECT_EQ(engine::SaveStore::LoadIntList("ClearStageList", {}), std::vector<int>{2});
  save.FormatSaveData();
  EXPECT_TRUE(engine::Log::Contains("セーブデータを初期化しました..."));
  save.LoadData();
  EXPECT_TRUE(save.ClearStageList().empty());
  // The reset stores an empty list and does not remove the key, so having the key does not mean
  // that a level was cleared.
  EXPECT_TRUE(engine::SaveStore::HasKey("ClearStageList"));
}

TEST_F(RecordKeepersTest, LevelsWithEveryStarTakenAreKeptBesideTheClearedOnes) {
  // Only the cleared levels are stored here, so the list of all-star levels has no record yet and
  // has to load as empty, not as a copy of the cleared ones.
  engine::SaveStore::SaveIntList("ClearStageList", {4});  // a store from before the mark
  SaveData& save = Make<SaveData>();
  save.LoadData();
  EXPECT_TRUE(save.AllStarStageList().empty());
  save.AddAllStarLevel(14);
  save.AddAllStarLevel(14);
  EXPECT_EQ(engine::SaveStore::LoadIntList("AllStarStageList", {}), std::vector<int>{14});
  save.LoadData();
  EXPECT_EQ(save.AllStarStageList(), std::vector<int>{14});
  // The two lists have keys of their own: level 14 was added to one and does not show up in the
  // other.
  EXPECT_EQ(save.ClearStageList(), std::vector<int>{4});
  save.FormatSaveData();
  save.LoadData();
  EXPECT_TRUE(save.AllStarStageList().empty());
}

TEST_F(RecordKeepersTest, SkinRecordsStartWithSkinZeroOnlyAfterTheFirstLoad) {
  SkinSaveData& skins = Make<SkinSaveData>();
  EXPECT_TRUE(skins.UnlockedSkinNumList().empty()) << "nothing is loaded at creation";
  skins.LoadSaveData();
  EXPECT_EQ(skins.SelectSkinSeq(), 0);
  EXPECT_EQ(skins.UnlockedSkinNumList(), std::vector<int>{0});
  EXPECT_FALSE(engine::SaveStore::HasKey("UnlockedSkinNumList")) << "a load writes nothing";

  // The added skin joins the loaded list, so skin 0 reaches the store together with 2 on this
  // first write. The second call finds 2 already there and changes nothing.
  skins.AddUnlockSkin(2);
  skins.AddUnlockSkin(2);
  skins.SetSelectSkinSeq(2);
  skins.LoadSaveData();
  EXPECT_EQ(skins.UnlockedSkinNumList(), (std::vector<int>{0, 2}));
  EXPECT_EQ(skins.SelectSkinSeq(), 2);

  skins.FormatSaveData();
  skins.LoadSaveData();
  EXPECT_EQ(skins.SelectSkinSeq(), 0);
  EXPECT_EQ(skins.UnlockedSkinNumList(), std::vector<int>{0});
  EXPECT_FALSE(engine::Log::Contains("セーブデータ")) << "the skin reset logs nothing";
}

// Two games on one data directory, each clearing its own levels and counting its start-ups as
// the game does (a load, then the add): every clear and every count of both is kept.
TEST_F(RecordKeepersTest, TwoGamesClearingLevelsAtOnceLoseNothing) {
  constexpr int kRounds = 200;
  SaveData& save = Make<SaveData>();
  engine::StoreDatabase::CloseShared();  // a connection is never carried across fork()
  // Between a game's load and its add the other game may have written, so the list in memory can
  // be out of date. The add must build on what is stored at that moment; writing back the list
  // from memory would drop the other game's clears.
  auto play = [&](int first) {
    for (int round = 0; round < kRounds; ++round) {
      save.LoadData();
      // One game starts at 1 and takes the odd levels up to 399, the other starts at 2 and takes
      // the even ones up to 400, so no level is cleared by both.
      save.AddClearLevel(first + 2 * round);
      engine::PreferenceStore::IncreaseInt("Pawbridge_AwakeCount");
    }
    engine::StoreDatabase::CloseShared();
  };
  int start[2];
  ASSERT_EQ(pipe(start), 0);  // both games begin together
  const pid_t other = fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    char go = 0;
    // The child waits here until the parent writes its byte. If the read fails it leaves with an
    // error, so it cannot run ahead unnoticed.
    if (read(start[0], &go, 1) != 1) _exit(1);
    play(2);
    // _exit ends the child without running the test framework's closing steps a second time. Its
    // log lives in its own memory, so the exit status is the way to tell the parent about errors.
    _exit(engine::Log::Count(engine::LogLevel::Error) == 0 ? 0 : 1);
  }
  ASSERT_EQ(write(start[1], "g", 1), 1);
  close(start[0]);
  close(start[1]);
  play(1);
  int status = 0;
  // The child must have finished before the store is read back, or its last clears could be
  // missing from the check.
  waitpid(other, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the other game logged an error";
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);

  save.LoadData();
  std::vector<int> cleared = save.ClearStageList();
  // How the two games took turns differs from run to run, so the order of the list says nothing;
  // only its contents, 1 to 400 once each, are compared.
  std::sort(cleared.begin(), cleared.end());
  std::vector<int> all(2 * kRounds);
  std::iota(all.begin(), all.end(), 1);
  EXPECT_EQ(cleared, all);
  EXPECT_EQ(engine::PreferenceStore::GetInt("Pawbridge_AwakeCount"), 2 * kRounds);
}

TEST_F(RecordKeepersTest, ARecordOfAnotherTypeLoadsAsItsDefaultAndADamagedOneAsWhatStillReads) {
  engine::SaveStore::SaveInt("ClearStageList", 5);  // an int where a list belongs
  SaveData& save = Make<SaveData>();
  save.LoadData();
  EXPECT_TRUE(save.ClearStageList().empty());
  // A wrong type is not taken silently: the load falls back to the empty list and logs one
  // warning.
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 1u);

  // One byte of the list changed: the next clear adds to the levels that still read.
  engine::StoreDatabase::Shared().Exec(
      "UPDATE save_values SET type = 'int_list', value = '[1,2,3,4,5}' WHERE key = 'ClearStageList'", "damage");
  // The stored text now ends in a brace where the bracket belongs, so it no longer parses as a
  // whole. The numbers before it still count, and the next add has to keep them.
  save.LoadData();
  save.AddClearLevel(6);
  save.LoadData();
  EXPECT_EQ(save.ClearStageList(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(RecordKeepersTest, TheAnalyticsComponentConnectsAtStartAndOnEveryResume) {
  TenjinManager& tenjin = Make<TenjinManager>();
  // The component connects when it starts, which takes a frame. Of the two pause calls only the
  // resume connects, so two events are stored in all.
  Frames(1);
  EXPECT_TRUE(engine::Log::Contains("TenjinInit"));
  tenjin.OnApplicationPause(true);
  tenjin.OnApplicationPause(false);
  auto events = Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, "connect");
  EXPECT_EQ(events[1].kind, "connect");

  tenjin.TrackingStageClear(7);
  tenjin.TrackingShowRewardVideo();
  tenjin.TrackingShowInterstitialVideo();
  events = Events();
  // Two connects come first, and the three calls add four events: the reward video makes two of
  // them, one without a value and one with "0".
  ASSERT_EQ(events.size(), 6u);
  EXPECT_EQ(events[2].name, "StageClear:");
  EXPECT_EQ(events[2].value, std::optional<std::string>("7"));
  EXPECT_EQ(events[3].name, "_purchase");
  EXPECT_FALSE(events[3].value.has_value());
  EXPECT_EQ(events[4].value, std::optional<std::string>("0"));
  EXPECT_EQ(events[5].name.rfind("ShowInterstitial", 0), 0u);
  // The ending of the name is not fixed by the test, so only its beginning and its length are
  // compared.
  EXPECT_EQ(events[5].name.size(), std::string("ShowInterstitial").size() + 19);
  EXPECT_TRUE(engine::Log::Contains("StageClear:7"));
  EXPECT_TRUE(engine::Log::Contains("広告視聴"));
  EXPECT_FALSE(engine::Log::Contains(TenjinManager::API_KEY()));
}

TEST_F(RecordKeepersTest, AShownInterstitialIsOneEventWithoutValueOrLogLine) {
  // Set-up may have logged something, so the log is emptied first; the empty log at the end then
  // belongs to this call alone.
  engine::Log::ClearEntries();
  UserEventReporter::TrackingShowInterstitialVideo();
  auto events = Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "ShowInterstitial");
  EXPECT_FALSE(events[0].value.has_value());
  EXPECT_TRUE(engine::Log::Entries().empty());
}

}  // namespace
}  // namespace ZEB
