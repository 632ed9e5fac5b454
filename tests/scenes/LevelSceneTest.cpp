// A level scene as the game builds it: the HUD's controls, the retries and the mode each one
// is counted under, transitions that overtake each other, the N key, and a broken level file.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "src/framework/settings/KWGlobalSettings.h"
#include "src/menus/DebugTools.h"
#include "src/play/input/TutorialHand.h"
#include "src/play/level/Data.h"
#include "src/play/level/LevelText.h"
#include "src/play/levelend/GameClearScreen.h"
#include "src/play/levelend/NextSceneLoadHandler.h"
#include "src/play/props/GoalBox.h"
#include "src/records/TenjinManager.h"
#include "tests/play/LevelFixture.h"

namespace {

using play_test::LevelTest;

class LevelSceneTest : public LevelTest {
 protected:
  // A tap on the 540 × 960 headless screen (pixels from the bottom left).
  void Tap(glm::vec2 at) {
    input.PointerDown(At(0), at);
    input.PointerUp(At(1), at);
    Frames(2);
  }
  // Where the HUD's corner controls sit: 150 and 170 design pixels in from the corners of the
  // 1242 × 2208 design, which the 540 × 960 screen shows at 0.4348.
  static constexpr glm::vec2 kRetry{540 - 150 * 0.4348f, 960 - 170 * 0.4348f};
  static constexpr glm::vec2 kHome{150 * 0.4348f, 960 - 170 * 0.4348f};

  static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }
};

// A newcomer who copies the hand on level 1 (press where it presses, drag where it slides, at
// its pace, let go) clears the level.
TEST_F(LevelSceneTest, FollowingTheTutorialHandClearsLevelOne) {
  Start(1);
  const auto* hand = engine::FindObjectOfType<ZEB::TutorialHand>();
  ASSERT_NE(hand, nullptr);
  const engine::Camera& cam = *engine::Camera::main();
  // The hand slides the whole path.
  Frames(static_cast<int>((0.35f + ZEB::TutorialHand::SLIDE_SECONDS) * 30) + 2);
  const glm::vec3 at = hand->transform().position();
  EXPECT_NEAR(at.x, hand->to.x, 1e-3f);
  EXPECT_NEAR(at.y, hand->to.y, 1e-3f);
  EXPECT_GT(glm::length(hand->to - hand->from), 2.f);  // the drag level 1 needs, not a nudge

  auto screen = [&](glm::vec2 world) {
    const glm::vec3 s = cam.WorldToScreenPoint({world, 0});
    return glm::vec2{s.x, s.y};
  };
  const int steps = static_cast<int>(ZEB::TutorialHand::SLIDE_SECONDS * 30);
  input.PointerDown(At(0), screen(hand->from));
  for (int i = 1; i <= steps; ++i)
    input.PointerMove(At(i), screen(glm::mix(hand->from, hand->to, static_cast<float>(i) / steps)));
  input.PointerUp(At(steps + 9), screen(hand->to));
  ASSERT_TRUE(engine().RunUntil([] { return Observer().hasEnd; }, 30 * 30));
  EXPECT_FALSE(Observer().hasFailed);
}

TEST_F(LevelSceneTest, EachRetryIsCountedUnderItsMode) {
  struct Case {
    const char* what;
    std::function<void()> retry;
    const char* counter;
  };
  const Case cases[] = {
      {"the HUD's retry while playing", [this] { Tap(kRetry); }, "RetryCount_InPlaying_Total"},
      {"a fall into the kill zone", [] { Observer().OnTriggerEnter2D(TriggerOf(*Kitties().at(0))); },
       "FailedCount_Total"},
      {"a death", [] { Kitties().at(0)->aHolder()->dead->OnDead(false); }, "FailedCount_Total"},
      {"the clear screen's retry",
       [this] {
         ZEB::Kitty* kitty = Kitties().at(0);
         engine::FindObjectOfType<ZEB::GoalBox>()->OnTriggerEnter2D(TriggerOf(*kitty));
         ASSERT_TRUE(engine().RunUntil([] { return Observer().hasEnd; }, 30));
         ASSERT_FALSE(Observer().hasFailed);
         ZEB::GameClearScreen::Ins()->RetryLevel();
       },
       "RetryCount_AfterClear_Total"},
  };
  const char* counters[] = {"RetryCount_InPlaying_Total", "FailedCount_Total", "RetryCount_AfterClear_Total"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Start(1);
    std::map<std::string, int> was;
    for (const char* counter : counters) was[counter] = Counter(counter);
    const std::uint64_t before = ObserverId();
    c.retry();
    ASSERT_TRUE(RunUntilReloaded(before, 120));
    EXPECT_EQ(ZEB::LevelManager::CurrentLevel, 1);
    for (const char* counter : counters)
      EXPECT_EQ(Counter(counter) - was[counter], counter == std::string(c.counter) ? 1 : 0) << counter;
  }
}

TEST_F(LevelSceneTest, TheHudsRetryIsIgnoredOnceTheLevelHasEnded) {
  Start(1);
  Observer().DoGameFailed();
  Tap(kRetry);
  EXPECT_FALSE(ZEB::NextSceneLoadHandler::seq && ZEB::NextSceneLoadHandler::seq->IsActive());
}

TEST_F(LevelSceneTest, TheHudsHomeLeadsToTheStageSelect) {
  Start(1);
  Tap(kHome);
  ASSERT_TRUE(engine().RunUntil([] { return ActiveScene() == "StageSelect"; }, 30));
  // The blackout fades out over the new scene, in real time, and then goes.
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  ASSERT_TRUE(engine().RunUntil([] { return !ZEB::NextSceneLoadHandler::seq->IsActive(); }, 30));
}

TEST_F(LevelSceneTest, ASecondTransitionKillsTheFirstAndItsCanvas) {
  Start(1);
  const ZEB::GameEndObserver* observer = ZEB::GameEndObserver::Ins();
  const std::uint64_t before = ObserverId();
  observer->nextSceneLoadHandler->BeginRetry(false);
  const auto first = ZEB::NextSceneLoadHandler::seq;
  const engine::Ref<engine::GameObject> firstCanvas(&observer->nextSceneLoadHandler->canvas->gameObject());
  ASSERT_TRUE(RunUntilReloaded(before, 30));
  // The first one's blackout is fading out over the reloaded level.
  ASSERT_TRUE(first->IsActive());
  ASSERT_TRUE(firstCanvas);

  ZEB::GameEndObserver::Ins()->nextSceneLoadHandler->BeginNextLevel();
  EXPECT_FALSE(first->IsActive());
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  Frames(1);
  EXPECT_FALSE(firstCanvas);
  ASSERT_TRUE(engine().RunUntil([] { return ZEB::LevelManager::CurrentLevel == 2; }, 30));
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(LevelSceneTest, TheNKeyActsOnlyInADebugRunOrOnAnAdministratorsDevice) {
  const std::string keyFile = engine::Application::persistentDataPath() + KW::KWGlobalSettings::ADMIN_KEY_FILE;
  struct Case {
    const char* name;
    bool debugRun, adminFile, movesOn;
  };
  for (const Case& c : {Case{"a player's run", false, false, false}, Case{"--debug", true, false, true},
                        Case{"administrator", false, true, true}}) {
    SCOPED_TRACE(c.name);
    engine::Application::SetDebugRun(c.debugRun);
    std::remove(keyFile.c_str());
    if (c.adminFile) std::ofstream(keyFile, std::ios::binary) << KW::KWGlobalSettings::ADMIN_KEY();
    Start(1);
    input.KeyDown(At(0), engine::Key::N);
    input.KeyUp(At(1), engine::Key::N);
    engine().RunUntil([] { return ZEB::LevelManager::CurrentLevel == 2; }, 30);
    EXPECT_EQ(ZEB::LevelManager::CurrentLevel, c.movesOn ? 2 : 1);
  }
  std::remove(keyFile.c_str());
  engine::Application::SetDebugRun(false);
}

TEST_F(LevelSceneTest, TheNKeyMovesOnAndRecordsALevelEndWithoutAClear) {
  engine::Application::SetDebugRun(true);
  Start(1);
  input.KeyDown(At(0), engine::Key::N);
  input.KeyUp(At(1), engine::Key::N);
  ASSERT_TRUE(engine().RunUntil([] { return ZEB::LevelManager::CurrentLevel == 2; }, 30));
  EXPECT_EQ(Counter("PlayingLevelId"), 1);
  bool logged = false;
  for (const auto& e : engine::Log::Entries()) logged |= e.text == "Nが押されたので次のレベルを読み込みました";
  EXPECT_TRUE(logged);
  engine::Application::SetDebugRun(false);
}

TEST_F(LevelSceneTest, AfterTheLastLevelComesLevelOneWithTheLabelStillCounting) {
  const int last = ZEB::Data::Ins()->NumberOfLevel();
  engine::Application::SetDebugRun(true);
  Start(last);
  input.KeyDown(At(0), engine::Key::N);
  input.KeyUp(At(1), engine::Key::N);
  ASSERT_TRUE(engine().RunUntil([] { return ZEB::LevelManager::CurrentLevel == 1; }, 30));
  Frames(2);
  auto* label = engine::FindObjectOfType<ZEB::LevelText>();
  ASSERT_NE(label, nullptr);
  ASSERT_TRUE(label->text);
  EXPECT_EQ(label->text->text(), "LEVEL " + std::to_string(last + 1));
  engine::Application::SetDebugRun(false);
}

TEST_F(LevelSceneTest, ABrokenLevelIsReportedAndTheGameMovesOnToLevelOne) {
  // A level after the shipped ones whose file is missing.
  engine::SceneManager::Register("Level9999", [](engine::Scene scene) { ZEB::BuildLevelScene("Level9999", scene); });
  ZEB::LevelManager::CurrentLevel = 0;  // an earlier test in this process may have ended on level 1
  engine::SceneManager::LoadScene("Level9999");
  ASSERT_TRUE(engine().RunUntil([] { return ZEB::LevelManager::CurrentLevel == 1; }, 10));
  EXPECT_EQ(ActiveScene(), "Level0001");
  bool reported = false;
  for (const auto& e : engine::Log::Entries())
    reported |= e.level == engine::LogLevel::Error && e.text.find("assets/levels/Level9999.json") != std::string::npos;
  EXPECT_TRUE(reported);
}

// A level scene holds the analytics component, which connects as the level starts, and the
// debug panel's level jump, which loads a typed level of the game at once.
TEST_F(LevelSceneTest, TheSceneHoldsTheAnalyticsComponentAndTheLevelJump) {
  Start(1);
  ASSERT_NE(ZEB::TenjinManager::Ins(), nullptr);
  EXPECT_TRUE(engine::Log::Contains("TenjinInit"));

  ASSERT_NE(ZEB::DebugUI::Ins(), nullptr);
  ZEB::DebugUI::Ins()->OpenDebugUI();
  ZEB::StageJump* jump = engine::FindObjectOfType<ZEB::StageJump>();
  ASSERT_NE(jump, nullptr);
  ASSERT_TRUE(jump->inputField && jump->text);
  Frames(1);
  EXPECT_EQ(jump->text->text(), "Enter a number\nMin: 1, Max " + std::to_string(ZEB::Data::Ins()->NumberOfLevel()));
  for (const char* refused : {"0", "99", "2x", ""}) {
    jump->inputField->SetText(refused);
    jump->OnclickButton();
    Frames(2);
    EXPECT_EQ(ActiveScene(), "Level0001") << refused;
  }
  jump->inputField->SetText("3");
  jump->OnclickButton();
  Frames(2);
  EXPECT_EQ(ActiveScene(), "Level0003");
}

}  // namespace
