/*
 * Tests the classes that bend or follow game time: the manager that owns the global time scale,
 * the countdown timer, and the updaters that run before and after other physics-step work. In the
 * manager's tests Set asks for a scale for some seconds, Fade moves to one and locks Set out
 * meanwhile, and both show in Time::timeScale. The manager keeps its own record of the scale, and
 * several tests turn on whether that record and the engine's value agree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "src/framework/time/FixedUpdater.h"
#include "src/framework/time/TimeScaleManager.h"
#include "src/framework/time/Timer.h"
#include "tests/support/EngineFixture.h"

using engine::Time;
using KW::TimeScaleManager;

namespace {

class TimeScaleTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Created after the base SetUp, so that the object lands in the engine state prepared there.
    manager = engine::CreateGameObject("TimeScale")->AddComponent<TimeScaleManager>();
  }
  TimeScaleManager* manager = nullptr;
};

// Frames are 1/30 s of real time each.
TEST_F(TimeScaleTest, SlowerRequestInForceWinsOverALaterFasterOne) {
  manager->Set(0.2f, 0.5f);
  Frames(3);
  // Dropped whole, wait included: had its 1 s counted, the scale would not be back at 1 by 0.57 s.
  manager->Set(0.5f, 1.f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
  Frames(10);  // 0.43 s after the first request
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
  Frames(4);  // 0.57 s
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
  EXPECT_FLOAT_EQ(manager->currentScale(), 1.f);
  EXPECT_FALSE(manager->IsRoutineRunning());
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Exception), 0u);
}

TEST_F(TimeScaleTest, SlowerLaterRequestReplacesAndRestartsTheWait) {
  manager->Set(0.5f, 1.f);
  // Being slower, this request takes over both scale and wait; the first one's remaining time is
  // forgotten, not resumed.
  manager->Set(0.2f, 0.3f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
  Frames(8);  // 0.27 s
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
  Frames(3);  // 0.37 s: back to 1, not to 0.5
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
}

TEST_F(TimeScaleTest, ScaleOfZeroOrLessIsRefusedWithTheAssertion) {
  manager->Set(0.5f, 1.f);
  // Zero is refused here although Fade accepts it as a target. The request already in force
  // carries on at 0.5.
  manager->Set(0.f, 1.f);
  EXPECT_TRUE(engine::Log::Contains("timeScaleが負になっています"));
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
}

TEST_F(TimeScaleTest, FadeWithoutUnlockKeepsSetOutUntilReset) {
  manager->Fade(0.f, 0.5f, false);
  Frames(20);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);
  EXPECT_FLOAT_EQ(manager->currentScale(), 0.f);
  // Ignored: the fade ended after 0.5 s of the 0.67 s run, but without unlock its lock remains
  // until Reset.
  manager->Set(0.5f, 1.f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);
  manager->Reset();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
  manager->Set(0.5f, 1.f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
}

TEST_F(TimeScaleTest, FadeWithUnlockRunsInRealTimeAndReleasesAtItsEnd) {
  manager->Fade(0.f, 0.5f, true);
  Frames(7);  // real time: the fade is not frozen by its own scale
  EXPECT_GT(Time::timeScale(), 0.f);
  EXPECT_LT(Time::timeScale(), 1.f);
  EXPECT_TRUE(manager->IsLocked());
  // 17 frames in all, 0.57 s, which is past the 0.5 s fade.
  Frames(10);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);
  EXPECT_FALSE(manager->IsLocked());
  manager->Set(0.3f, 1.f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.3f);
}

TEST_F(TimeScaleTest, NewFadeCompletesThePreviousOneFirst) {
  manager->Fade(0.2f, 1.f, false);
  Frames(3);
  // Only 0.1 s of the first fade's 1 s has passed, so it is cut short by a jump to 0.2.
  manager->Fade(0.8f, 0.5f, true);
  // The new fade starts from the first fade's end value, applied at once.
  EXPECT_FLOAT_EQ(manager->currentScale(), 0.2f);
  Frames(20);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.8f);
  // The second fade's unlock also ends the lock that the first would have kept.
  EXPECT_FALSE(manager->IsLocked());
}

TEST_F(TimeScaleTest, RefreshBattleSpeedOnlyWhenIdleAndInAgreement) {
  manager->Set(0.5f, 1.f);
  manager->RefreshBattleSpeed();
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);  // a routine runs
  manager->Reset();
  Time::SetTimeScale(0.7f);  // written behind the manager's back
  // Does nothing: the manager's record is still 1 while the engine has 0.7, and the refresh acts
  // only when the two agree.
  manager->RefreshBattleSpeed();
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.7f);
  // Brings the record in line with the engine, so the next refresh writes the battle speed, 1.
  manager->SetCurrentScale(0.7f);
  manager->RefreshBattleSpeed();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
  EXPECT_FLOAT_EQ(manager->GetBattleSpeed(), 1.f);
}

TEST_F(TimeScaleTest, MismatchIsReportedAndOverwritten) {
  Time::SetTimeScale(0.9f);
  manager->Set(0.5f, 0.2f);
  EXPECT_TRUE(engine::Log::Contains("Assertion Error"));
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
}

TEST_F(TimeScaleTest, DestructionPutsTheScaleBackToOne) {
  manager->Fade(0.f, 0.1f, false);
  // 0.17 s, enough for the 0.1 s fade to reach 0 and leave its lock on; destruction must undo
  // that, as the scale is global.
  Frames(5);
  engine::Destroy(&manager->gameObject());
  Frames(1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
  EXPECT_EQ(TimeScaleManager::Ins(), nullptr);
}

TEST(TimerTest, CountsDownCompletesOnceAndCanEndSilently) {
  EXPECT_TRUE(KW::Timer(0.f).IsCompleted());
  EXPECT_TRUE(KW::Timer().complete());

  KW::Timer t(1.f);
  int runs = 0;
  t.onComplete += [&] { ++runs; };
  t.Tick(0.4f);
  t.Tick(0.4f);
  EXPECT_TRUE(t.IsRunning());
  // 0.2 s are left before this tick of 0.4: the rest stops at 0 instead of going negative, and the
  // handler runs. The fourth tick must not run it again.
  t.Tick(0.4f);
  EXPECT_TRUE(t.IsCompleted());
  EXPECT_FLOAT_EQ(t.restSec, 0.f);
  t.Tick(0.4f);
  EXPECT_EQ(runs, 1);

  KW::Timer quiet(5.f);
  quiet.onComplete += [&] { ++runs; };
  // false ends the timer without calling its handlers, so runs stays 1.
  quiet.End(false);
  EXPECT_TRUE(quiet.IsCompleted());
  EXPECT_TRUE(quiet.IsAlreadyComplete());
  EXPECT_EQ(runs, 1);
}

// AddComponent takes no arguments for StepWorker, so the worker reaches the test's local vector
// through this pointer; it must be set before a step runs.
std::vector<std::string>* g_order = nullptr;

class StepWorker : public engine::Component {
 public:
  void FixedUpdate() override { g_order->push_back("worker"); }
};

using FixedUpdaterTest = testing_support::EngineTest;

TEST_F(FixedUpdaterTest, FirstAndLastFrameEveryOtherPhysicsStepWork) {
  std::vector<std::string> order;
  g_order = &order;
  auto* go = engine::CreateGameObject("Updaters");
  go->AddComponent<StepWorker>();
  // Last is added ahead of a worker and First after both, so the order expected below cannot come
  // from the order of adding.
  auto* last = go->AddComponent<KW::FixedUpdater_Last>();
  go->AddComponent<StepWorker>();
  auto* first = go->AddComponent<KW::FixedUpdater_First>();
  EXPECT_EQ(first->firstUpdate.Count(), 1);  // the empty handler it starts with
  first->firstUpdate += [&] { order.push_back("first"); };
  // += returns an id for the handler, and -= takes it to remove that one and leave "last2".
  const auto id = last->lastUpdate += [&] { order.push_back("last"); };
  last->lastUpdate += [&] { order.push_back("last2"); };
  // A step as long as a frame gives one physics step per Frames(1); shorter steps could record
  // several rounds.
  engine::Time::SetFixedDeltaTime(1.f / 30.f);
  Frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "worker", "worker", "last", "last2"}));
  last->lastUpdate -= id;
  order.clear();
  Frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "worker", "worker", "last2"}));
  g_order = nullptr;
}

}  // namespace
