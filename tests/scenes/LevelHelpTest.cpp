// The help for a stuck player, on the shipped levels as the game builds them: every level clears
// with nothing but the hint's drags copied at two screen shapes; the hint and skip buttons come
// with the failures; the hint's rewarded video; a skipped level in the stage select.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/services/AdProvider.h"
#include "engine/services/AttributionService.h"
#include "engine/services/Localization.h"
#include "engine/store/SaveStore.h"
#include "src/menus/LevelHelp.h"
#include "src/menus/StageSelect.h"
#include "src/play/level/Data.h"
#include "src/play/level/LevelSource.h"
#include "src/play/replay/Replay.h"
#include "src/play/replay/ShareCode.h"
#include "src/play/solver/BackgroundSolver.h"
#include "src/records/SaveData.h"
#include "src/ui/ODButton.h"
#include "tests/play/LevelFixture.h"
#include "tests/support/RunProgram.h"

namespace {

using ZEB::LevelHelp;

class LevelHelpTest : public play_test::LevelTest {
 protected:
  void TearDown() override {
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    ZEB::LevelSource::UseShipped();
    ZEB::BackgroundSolver::SetProgram("");
    LevelTest::TearDown();
  }
  // The game on a folder holding a copy of the first shipped level, without its replay, and
  // its hint searched for by `solver` (none: the search cannot run).
  void PlayAFolderLevelWithoutAReplay(const std::string& solver) {
    const std::string dir = testing_support::FreshTestDir("folder");
    ZEB::LevelFile level;
    std::string error;
    ASSERT_TRUE(ZEB::LevelFile::Load("levels/Level0001", level, error)) << error;
    ASSERT_TRUE(level.Save(dir + "/Level0001.json", error)) << error;
    ZEB::LevelSource::UseFolder(dir);
    ZEB::BackgroundSolver::SetProgram(solver);
    Restart();
  }
  // A new engine, as a new run of the game has.
  void Restart() {
    LevelTest::TearDown();
    LevelTest::SetUp();
  }
  static LevelHelp& Help() { return *LevelHelp::Ins(); }
  static std::vector<ZEB::HintStroke> Strokes() {
    LevelHelp& help = Help();
    return help.findStrokes ? help.findStrokes() : std::vector<ZEB::HintStroke>{};
  }
  // Fails the level being played and waits for its retry to load.
  void Fail() {
    ZEB::GameEndObserver::Ins()->TryGameFailed(false);
    ASSERT_TRUE(
        engine().RunUntil([] { return ZEB::GameEndObserver::Ins() && !ZEB::GameEndObserver::Ins()->hasEnd; }, 90));
    Frames(2);
  }
  static std::string LogText() {
    std::string text;
    for (const auto& e : engine::Log::Entries()) text += e.text + "\n";
    return text;
  }
  static int EventsNamed(const std::string& name) {
    const auto events = engine::AttributionService::StoredEvents();
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.name == name; }));
  }
};

// What a player copying the ghost hand does on this screen: presses where and when the solution
// pressed (a second drag its clock's wait after the first), moves where the hand moves at the
// hand's pace, and lets go where and when it lets go, on whole pixels.
ZEB::Replay CopyOfTheHints(int level, const std::vector<ZEB::HintStroke>& strokes) {
  const engine::Camera& cam = *engine::Camera::main();
  ZEB::Replay replay;
  replay.level = level;
  replay.screenWidth = engine::Screen::width();
  replay.screenHeight = engine::Screen::height();
  using engine::InputEventType;
  for (const ZEB::HintStroke& s : strokes)
    for (std::size_t i = 0; i < s.points.size(); ++i) {
      const glm::vec3 p = cam.WorldToScreenPoint({s.points[i], 0});
      const InputEventType type = i == 0                     ? InputEventType::PointerDown
                                  : i + 1 == s.points.size() ? InputEventType::PointerUp
                                                             : InputEventType::PointerMove;
      float seconds = ZEB::HintHand::PointSeconds(s, i);
      if (type == InputEventType::PointerUp) seconds += ZEB::HintHand::HOLD_SECONDS;
      const int frame = s.PressFrame() + static_cast<int>(std::lround(seconds * 30));
      EXPECT_TRUE(replay.events.empty() || replay.events.back().frame <= frame) << "a drag before the last has ended";
      replay.events.push_back({frame, engine::Pointer(type, {std::round(p.x), std::round(p.y)})});
    }
  return replay;
}

class HintOnEveryLevelTest : public LevelHelpTest, public ::testing::WithParamInterface<glm::ivec2> {};

TEST_P(HintOnEveryLevelTest, EveryLevelClearsWithOnlyTheHintsDrags) {
  const glm::ivec2 shape = GetParam();
  const int levels = ZEB::Data::Ins()->NumberOfLevel();
  ASSERT_GT(levels, 0);
  for (int level = 1; level <= levels; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    Restart();
    engine::Screen::SetSize(shape.x, shape.y);
    Start(level);
    const std::vector<ZEB::HintStroke> strokes = Strokes();
    ASSERT_FALSE(strokes.empty());
    for (const ZEB::HintStroke& s : strokes)
      for (const glm::vec2 p : s.points) {
        const glm::vec3 on = engine::Camera::main()->WorldToScreenPoint({p, 0});
        EXPECT_TRUE(on.x >= 0 && on.x <= shape.x && on.y >= 0 && on.y <= shape.y) << on.x << ", " << on.y;
      }
    const ZEB::ReplayResult result = ZEB::PlayReplay(engine(), CopyOfTheHints(level, strokes));
    EXPECT_EQ(result.outcome, ZEB::ReplayOutcome::Cleared) << result.Line();
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, HintOnEveryLevelTest, ::testing::Values(glm::ivec2{540, 960}, glm::ivec2{1280, 720}),
                         [](const auto& shapeInfo) {
                           return std::to_string(shapeInfo.param.x) + "x" + std::to_string(shapeInfo.param.y);
                         });

// A level without a replay has its drags searched for from its start; a headless run waits for
// the search when the hint is first wanted. Copying them clears the level at either shape.
TEST_P(HintOnEveryLevelTest, AFolderLevelWithoutAReplayClearsWithTheSearchedHintsDrags) {
  const glm::ivec2 shape = GetParam();
  PlayAFolderLevelWithoutAReplay(testing_support::PawbridgeExe());
  engine::AdProvider::Settings noVideo;
  noVideo.fillRate = 0;  // the hint comes at once
  engine::AdProvider::Get().SetSettings(noVideo);
  engine::Screen::SetSize(shape.x, shape.y);
  Start(1);
  EXPECT_FALSE(Help().findStrokes);
  EXPECT_TRUE(Help().strokes().empty());
  Fail();
  EXPECT_TRUE(testing_support::ChildProcesses(getpid()).empty());  // headless: not searched until wanted
  Fail();
  const std::vector<ZEB::HintStroke> strokes = Help().strokes();
  ASSERT_FALSE(strokes.empty()) << LogText();
  EXPECT_TRUE(Help().hintButton->activeSelf());
  EXPECT_FALSE(Help().spinner->activeSelf());
  EXPECT_EQ(Help().caption->text(), engine::Localization::Translate("ui/hint"));
  // Shown, and shown again on a retry before it is done: the search's answer is kept.
  Help().OnClickHint();
  Frames(1);
  EXPECT_TRUE(Help().hand->IsShowing());
  Fail();
  EXPECT_TRUE(Help().hand->IsShowing());
  EXPECT_EQ(Help().hand->stroke().points, strokes[0].points);
  const ZEB::ReplayResult result = ZEB::PlayReplay(engine(), CopyOfTheHints(1, strokes));
  EXPECT_EQ(result.outcome, ZEB::ReplayOutcome::Cleared) << result.Line();
}

// A shared level plays with the replay its code carries behind the hint, with no search (there
// is no solver program to run); copying the hint's drags clears it at either shape.
TEST_P(HintOnEveryLevelTest, ASharedLevelsHintIsTheReplayItsCodeCarries) {
  const glm::ivec2 shape = GetParam();
  const int shared = ZEB::Data::Ins()->NumberOfLevel();  // the last level, shared as level 1
  ZEB::LevelFile level;
  ZEB::Replay replay;
  std::string error;
  char name[16];
  std::snprintf(name, sizeof name, "Level%04d", shared);
  ASSERT_TRUE(ZEB::LevelFile::Load(std::string("levels/") + name, level, error)) << error;
  ASSERT_TRUE(ZEB::Replay::LoadFile(ZEB::LevelSource::ReplayPath(name), replay, error)) << error;
  std::optional<ZEB::Replay> carried;
  ASSERT_TRUE(ZEB::ShareCode::Read(ZEB::ShareCode::Make(level, &replay), level, error, &carried)) << error;
  ASSERT_TRUE(carried);
  ZEB::LevelSource::UseLevel(level, "the level code", std::make_shared<const ZEB::Replay>(*carried));
  ZEB::BackgroundSolver::SetProgram("");
  Restart();
  engine::Screen::SetSize(shape.x, shape.y);
  Start(1);
  const std::vector<ZEB::HintStroke> strokes = Strokes();
  ASSERT_FALSE(strokes.empty()) << LogText();
  EXPECT_FALSE(Help().pollSearch);
  const ZEB::ReplayResult result = ZEB::PlayReplay(engine(), CopyOfTheHints(1, strokes));
  EXPECT_EQ(result.outcome, ZEB::ReplayOutcome::Cleared) << result.Line();
}

TEST_F(LevelHelpTest, ASearchWithoutAnAnswerLeavesTheButtonSayingThereIsNoHint) {
  PlayAFolderLevelWithoutAReplay("");
  Start(1);
  Fail();
  Fail();
  EXPECT_TRUE(Help().hintButton->activeSelf());
  EXPECT_FALSE(Help().spinner->activeSelf());
  EXPECT_TRUE(Help().NoHintFound());
  EXPECT_EQ(Help().caption->text(), engine::Localization::Translate("ui/no_hint"));
  EXPECT_FALSE(Help().hintButton->GetComponent<KW::ODButton>()->ButtonInteractable());
  EXPECT_NE(LogText().find("no hint for this level: the search failed: no solver program is set"), std::string::npos);
  Help().OnClickHint();
  Frames(2);
  EXPECT_FALSE(Help().hand->IsShowing());
  // Its retries keep the answer without asking again.
  Fail();
  EXPECT_TRUE(Help().NoHintFound());
  EXPECT_TRUE(Help().hintButton->activeSelf());
}

static ZEB::StageButtonList& OpenStageSelect(engine::Engine& e) {
  engine::SceneManager::LoadScene("StageSelect");
  e.RunFrames(3);
  return *ZEB::StageButtonList::Ins();
}

TEST_F(LevelHelpTest, TheHintComesAtTheSecondFailureAndSkipAtTheFifthWhichTheStageSelectKeepsOpen) {
  Start(1);
  for (int failures = 0; failures <= LevelHelp::SKIP_FROM_FAILURE; ++failures) {
    SCOPED_TRACE(failures);
    EXPECT_EQ(LevelHelp::Failures(), failures);
    EXPECT_EQ(Help().hintButton->activeSelf(), failures >= LevelHelp::HINT_FROM_FAILURE);
    EXPECT_EQ(Help().skipButton->activeSelf(), failures >= LevelHelp::SKIP_FROM_FAILURE);
    EXPECT_FALSE(Help().spinner->activeSelf());  // the level's replay is the hint: nothing to search
    if (failures < LevelHelp::SKIP_FROM_FAILURE) Fail();
  }
  Help().OnClickSkip();
  ASSERT_TRUE(engine().RunUntil([] { return ZEB::LevelManager::CurrentLevel == 2 && LevelHelp::Ins(); }, 90));
  Frames(2);
  EXPECT_EQ(LevelHelp::Failures(), 0);  // a new level starts afresh
  EXPECT_FALSE(Help().skipButton->activeSelf());
  EXPECT_EQ(EventsNamed("OnLevelSkipped"), 1);

  // The skipped level stays open in the stage select; the one after it is next.
  ZEB::StageButtonList* cards = &OpenStageSelect(engine());
  ASSERT_GE(cards->list.size(), 2u);
  EXPECT_FALSE(cards->list[0]->isLocked);
  EXPECT_FALSE(cards->list[0]->isCleared);
  EXPECT_FALSE(cards->list[0]->isNext);
  EXPECT_TRUE(cards->list[1]->isNext);

  // Played from there and cleared, it is cleared as any level.
  cards->list[0]->OnClickIcon();
  ASSERT_TRUE(engine().RunUntil([] { return ZEB::LevelManager::CurrentLevel == 1; }, 90));
  ZEB::Replay solution;
  std::string error;
  ASSERT_TRUE(ZEB::Replay::LoadFile(ZEB::LevelSource::ReplayPath("Level0001"), solution, error)) << error;
  ASSERT_EQ(ZEB::PlayReplay(engine(), solution).outcome, ZEB::ReplayOutcome::Cleared);
  cards = &OpenStageSelect(engine());
  EXPECT_TRUE(cards->list[0]->isCleared);
  EXPECT_TRUE(cards->list[1]->isNext);
}

TEST_F(LevelHelpTest, AMinuteOnALevelNeverClearedOffersTheHint) {
  for (const bool clearedBefore : {false, true}) {
    SCOPED_TRACE(clearedBefore);
    Restart();
    if (clearedBefore) engine::SaveStore::SaveIntList(ZEB::SaveData::CLEAR_STAGE_LIST_KEY, {1});
    Start(1);
    Frames(static_cast<int>(LevelHelp::HINT_AFTER_SECONDS * 30) - 10);
    EXPECT_FALSE(Help().hintButton->activeSelf());
    Frames(12);
    EXPECT_EQ(Help().hintButton->activeSelf(), !clearedBefore);
  }
}

TEST_F(LevelHelpTest, TheHintFollowsItsRewardedVideo) {
  engine::AdProvider::Settings s;
  s.loadDelaySeconds = 0.1f;
  s.rewardedSeconds = 1;
  s.autoClose = false;
  engine::AdProvider& ads = engine::AdProvider::Get();
  ads.SetSettings(s);
  Start(1);
  Fail();
  Fail();
  Frames(10);
  ASSERT_TRUE(ads.isRewardedVideoAvailable());

  // Closed before its end: no hint.
  Help().OnClickHint();
  Frames(5);
  ASSERT_TRUE(ads.isShowing());
  EXPECT_FALSE(Help().hand->IsShowing());
  ads.CloseOverlay();
  Frames(20);
  EXPECT_FALSE(Help().hand->IsShowing());
  EXPECT_EQ(EventsNamed("OnHintShown"), 0);

  // Watched to the end: the first drag, from its press to its release, three times, then the
  // hand rests where the drag starts.
  Help().OnClickHint();
  Frames(45);
  ASSERT_TRUE(Help().hand->IsShowing());
  ads.CloseOverlay();
  EXPECT_EQ(EventsNamed("OnHintShown"), 1);
  // A retry before the hand is done shows it again on the new attempt.
  Fail();
  ZEB::HintHand& hand = *Help().hand;
  ASSERT_TRUE(hand.IsShowing());
  const std::vector<ZEB::HintStroke> strokes = Strokes();
  ASSERT_EQ(strokes.size(), 1u);
  EXPECT_EQ(hand.stroke().points, strokes[0].points);
  EXPECT_FLOAT_EQ(hand.waitSeconds(), 0);
  const float round = ZEB::HintHand::RoundSeconds(strokes[0], 0);
  const ZEB::HintHand::Pose end =
      ZEB::HintHand::PoseAt(strokes[0], 0,
                            ZEB::HintHand::LEAD_SECONDS + ZEB::HintHand::PRESS_SECONDS + round -
                                ZEB::HintHand::GAP_SECONDS - ZEB::HintHand::FADE_SECONDS - 0.01f);
  EXPECT_EQ(end.position, strokes[0].points.back());
  Frames(static_cast<int>(std::ceil(round * ZEB::HintHand::ROUNDS * 30)) + 2);
  EXPECT_EQ(glm::vec2(hand.transform().position()), strokes[0].points.front());
  EXPECT_TRUE(ZEB::HintHand::PoseAt(strokes[0], 0, round * ZEB::HintHand::ROUNDS).resting);

  // A hint seen once on the level shows again without a video.
  hand.Hide();
  Help().OnClickHint();
  Frames(1);
  EXPECT_FALSE(ads.isShowing());
  EXPECT_TRUE(hand.IsShowing());
  EXPECT_EQ(EventsNamed("OnHintShown"), 2);
}

TEST_F(LevelHelpTest, WithoutAVideoEachHintShowsAtOnceAndTheSecondShowsTheSecondDragWithItsWait) {
  engine::AdProvider::Settings s;
  s.fillRate = 0;  // no video to show: each hint comes at once
  engine::AdProvider::Get().SetSettings(s);
  int level = 0;
  for (int i = 1; i <= ZEB::Data::Ins()->NumberOfLevel() && !level; ++i) {
    ZEB::Replay replay;
    std::string error;
    char name[16];
    std::snprintf(name, sizeof name, "Level%04d", i);
    if (!ZEB::Replay::LoadFile(ZEB::LevelSource::ReplayPath(name), replay, error)) continue;
    if (std::count_if(replay.events.begin(), replay.events.end(),
                      [](const auto& e) { return e.event.type == engine::InputEventType::PointerDown; }) == 2)
      level = i;
  }
  if (!level) GTEST_SKIP() << "no shipped level takes two drags";
  Start(level);
  Fail();
  Fail();
  ZEB::HintHand& hand = *Help().hand;
  Help().OnClickHint();
  Frames(1);
  ASSERT_TRUE(hand.IsShowing());
  EXPECT_FLOAT_EQ(hand.waitSeconds(), 0);
  EXPECT_FALSE(hand.clock->activeSelf());
  Help().OnClickHint();
  Frames(2);
  const std::vector<ZEB::HintStroke> strokes = Strokes();
  ASSERT_EQ(strokes.size(), 2u);
  EXPECT_EQ(hand.stroke().points, strokes[1].points);
  EXPECT_FLOAT_EQ(hand.waitSeconds(), static_cast<float>(strokes[1].PressFrame() - strokes[0].PressFrame()) / 30);
  EXPECT_GT(hand.waitSeconds(), 0);
  EXPECT_TRUE(hand.clock->activeSelf());  // the clock turns over the wait before the drag
  EXPECT_EQ(glm::vec2(hand.transform().position()), strokes[1].points.front());
  Frames(static_cast<int>(hand.waitSeconds() * 30) + 2);
  EXPECT_FALSE(hand.clock->activeSelf());
  EXPECT_EQ(EventsNamed("OnHintShown"), 2);
}

}  // namespace
