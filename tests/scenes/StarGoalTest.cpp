// Every star of a level taken: the clear screen shows a star badge, the records mark the level
// under a key of their own, and its stage-select card shows the badge; a plain clear marks
// nothing, and a store from before the mark reads as it did.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/store/SaveStore.h"
#include "src/menus/StageSelect.h"
#include "src/play/level/LevelSource.h"
#include "src/play/levelend/GameClearScreen.h"
#include "src/play/replay/Replay.h"
#include "src/records/SaveData.h"
#include "tests/play/LevelFixture.h"

namespace {

constexpr int kStarLevel = 14;  // a shipped level with stars, a plain solution and a replay taking them all

class StarGoalTest : public play_test::LevelTest {
 protected:
  ZEB::Replay Load(const std::string& path) {
    ZEB::Replay replay;
    std::string error;
    EXPECT_TRUE(ZEB::Replay::LoadFile(path, replay, error)) << error;
    return replay;
  }
  ZEB::StageButtonUI& Card(int level) {
    engine::SceneManager::LoadScene("StageSelect");
    Frames(3);
    return *ZEB::StageButtonList::Ins()->list[static_cast<std::size_t>(level - 1)];
  }
  static std::vector<int> Marked() {
    return engine::SaveStore::LoadIntList(ZEB::SaveData::ALL_STAR_STAGE_LIST_KEY, {});
  }
};

TEST_F(StarGoalTest, EveryStarTakenIsMarkedAndShownAPlainClearIsNot) {
  // A store from before the mark: its cleared levels read as before, no card has the badge.
  engine::SaveStore::SaveIntList(ZEB::SaveData::CLEAR_STAGE_LIST_KEY, {1, 2});
  EXPECT_TRUE(Card(1).isCleared);
  EXPECT_FALSE(Card(1).starBadge->activeSelf());

  const std::string name = ZEB::LevelSource::Names()[kStarLevel - 1];
  const ZEB::ReplayResult plain = ZEB::PlayReplay(engine(), Load(ZEB::LevelSource::ReplayPath(name)));
  ASSERT_EQ(plain.outcome, ZEB::ReplayOutcome::Cleared);
  EXPECT_FALSE(plain.stars.All());
  EXPECT_FALSE(ZEB::GameClearScreen::Ins()->starBadge->activeSelf());
  EXPECT_TRUE(Marked().empty());
  EXPECT_TRUE(Card(kStarLevel).isCleared);
  EXPECT_FALSE(Card(kStarLevel).starBadge->activeSelf());

  const ZEB::ReplayResult stars = ZEB::PlayReplay(engine(), Load(ZEB::LevelSource::StarsReplayPath(name)));
  ASSERT_EQ(stars.outcome, ZEB::ReplayOutcome::Cleared);
  EXPECT_TRUE(stars.stars.All());
  EXPECT_TRUE(ZEB::GameClearScreen::Ins()->starBadge->activeSelf());
  EXPECT_EQ(Marked(), std::vector<int>{kStarLevel});
  EXPECT_TRUE(Card(kStarLevel).starBadge->activeSelf());
  EXPECT_FALSE(Card(1).starBadge->activeSelf());

  // A plain clear later takes nothing away; the cleared list is untouched by the mark.
  ASSERT_EQ(ZEB::PlayReplay(engine(), Load(ZEB::LevelSource::ReplayPath(name))).outcome, ZEB::ReplayOutcome::Cleared);
  EXPECT_EQ(Marked(), std::vector<int>{kStarLevel});
  std::vector<int> cleared = engine::SaveStore::LoadIntList(ZEB::SaveData::CLEAR_STAGE_LIST_KEY, {});
  EXPECT_EQ(cleared, (std::vector<int>{1, 2, kStarLevel}));
}

}  // namespace
