// Every shipped level clears with its solution replay, headless and the same every time, and
// does not clear without the drag that solves it; one run plays them all in order and loops.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/services/AdProvider.h"
#include "src/play/level/Data.h"
#include "src/play/level/LevelManager.h"
#include "src/play/levelend/GameEndObserver.h"
#include "src/play/levelend/NextSceneLoadHandler.h"
#include "src/play/replay/Replay.h"
#include "src/play/replay/ReplayRecorder.h"
#include "src/scenes/GameBoot.h"
#include "tests/play/SolutionReplay.h"
#include "tests/support/EngineFixture.h"

namespace {

constexpr int kLevels = 60;

class LevelReplayTest : public testing_support::EngineTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ZEB::RegisterGame();
  }
  // One play per test: each test has an engine of its own, as each run of the executable has.
  ZEB::ReplayResult Play(const ZEB::Replay& replay, int graceFrames = 30 * 30) {
    return ZEB::PlayReplay(engine(), replay, graceFrames);
  }
  static ZEB::Replay Solution(int level) { return play_test::SolutionReplay(level); }
  static ZEB::Replay Pointer(int level, const std::vector<std::pair<int, engine::InputEvent>>& events) {
    ZEB::Replay replay;
    replay.level = level;
    for (auto& [frame, e] : events) replay.events.push_back({frame, e});
    return replay;
  }
};

TEST_P(LevelReplayTest, ClearsWithItsSolution) {
  const ZEB::Replay solution = Solution(GetParam());
  // The drag fits the 540 × 960 screen.
  for (const ZEB::ReplayEvent& e : solution.events) {
    if (e.event.type == engine::InputEventType::KeyDown || e.event.type == engine::InputEventType::KeyUp) continue;
    EXPECT_TRUE(e.event.position.x >= 0 && e.event.position.x <= 540 && e.event.position.y >= 0 &&
                e.event.position.y <= 960)
        << "frame " << e.frame;
  }
  const ZEB::ReplayResult first = Play(solution);
  EXPECT_EQ(first.outcome, ZEB::ReplayOutcome::Cleared) << first.Line();
  for (const auto& e : engine::Log::Entries())
    if (e.level != engine::LogLevel::Info) ADD_FAILURE() << e.text;
}

TEST_P(LevelReplayTest, ATapStartsNothing) {
  using engine::InputEventType;
  // A tap starts nothing: the kittens keep waiting.
  const ZEB::ReplayResult tap =
      Play(Pointer(GetParam(), {{10, engine::Pointer(InputEventType::PointerDown, {270, 400})},
                                {12, engine::Pointer(InputEventType::PointerUp, {270, 400})}}),
           30 * 20);
  EXPECT_EQ(tap.outcome, ZEB::ReplayOutcome::StillPlaying) << tap.Line();
}

TEST_P(LevelReplayTest, ANudgeThatShapesNothingDoesNotClear) {
  using engine::InputEventType;
  // A drag of a pixel starts the kittens but shapes nothing: they fall, or stand against a wall.
  const ZEB::ReplayResult nudge =
      Play(Pointer(GetParam(), {{10, engine::Pointer(InputEventType::PointerDown, {270, 400})},
                                {11, engine::Pointer(InputEventType::PointerMove, {271, 400})},
                                {12, engine::Pointer(InputEventType::PointerUp, {271, 400})}}),
           30 * 40);
  EXPECT_NE(nudge.outcome, ZEB::ReplayOutcome::Cleared) << nudge.Line();
}

class LevelReplayLoopTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ZEB::RegisterGame();
  }
};

// One run, as a player who solves every level would have it: each level's replay clears it, the
// clear screen's next step leads to the following level, and after the last comes level 1.
TEST_F(LevelReplayLoopTest, OneRunPlaysEveryLevelInOrderAndLoopsBackToLevelOne) {
  const int count = ZEB::Data::Ins()->NumberOfLevel();
  ASSERT_EQ(count, kLevels);
  // The interstitials offered on the way close as soon as they may, as a player closes them.
  engine::AdProvider::Settings ads = engine::AdProvider::Get().settings();
  ads.autoClose = true;
  engine::AdProvider::Get().SetSettings(ads);
  for (int level = 1; level <= count; ++level) {
    char name[32];
    std::snprintf(name, sizeof name, "replays/Level%04d.json", level);
    ZEB::Replay replay;
    std::string error;
    ASSERT_TRUE(ZEB::Replay::Parse(engine::Resources::LoadText(name).value_or(""), name, replay, error)) << error;
    const ZEB::ReplayResult result = ZEB::PlayReplay(engine(), replay);
    ASSERT_EQ(result.outcome, ZEB::ReplayOutcome::Cleared) << result.Line();
    ZEB::GameEndObserver::Ins()->nextSceneLoadHandler->BeginNextLevel();
    const int next = level == count ? 1 : level + 1;
    ASSERT_TRUE(engine().RunUntil(
        [next] { return ZEB::LevelManager::CurrentLevel == next && !engine::AdProvider::Get().isShowing(); }, 30 * 20))
        << "after level " << level;
  }
  EXPECT_EQ(ZEB::LevelManager::CurrentLevel, 1);
}

// A retry starts the recording afresh: what a failed attempt played is not in the recording of
// the attempt that cleared.
TEST_F(LevelReplayLoopTest, ARecordingHoldsOnlyTheAttemptThatCleared) {
  using engine::InputEventType;
  ZEB::ReplayRecorder recorder(1);
  ZEB::Replay nudge;
  nudge.level = 1;
  nudge.events = {{10, engine::Pointer(InputEventType::PointerDown, {200, 400})},
                  {12, engine::Pointer(InputEventType::PointerMove, {200, 360})},
                  {14, engine::Pointer(InputEventType::PointerUp, {200, 360})}};
  const ZEB::ReplayResult failed = ZEB::PlayReplay(engine(), nudge, 30 * 30, &recorder);
  ASSERT_EQ(failed.outcome, ZEB::ReplayOutcome::Failed) << failed.Line();
  ZEB::Replay solution;
  std::string error;
  ASSERT_TRUE(ZEB::Replay::Parse(engine::Resources::LoadText("replays/Level0001.json").value_or(""), "Level0001",
                                 solution, error))
      << error;
  ASSERT_EQ(ZEB::PlayReplay(engine(), solution, 30 * 30, &recorder).outcome, ZEB::ReplayOutcome::Cleared);
  const ZEB::Replay recorded = recorder.Recording();
  ASSERT_EQ(recorded.events.size(), solution.events.size());
  for (std::size_t i = 0; i < recorded.events.size(); ++i) {
    EXPECT_EQ(recorded.events[i].frame, solution.events[i].frame) << i;
    EXPECT_EQ(recorded.events[i].event.position, solution.events[i].event.position) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelReplayTest, ::testing::Range(1, kLevels + 1));

}  // namespace
