/*
 * Runs coroutines on a host component and steps frames to see when each kind of wait resumes and
 * what ends a routine early. StartRoutine runs a body straight away up to its first wait; after
 * that the engine resumes it during frames. The expected counts follow from this, as the first
 * pass happens before any frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

struct Host : Component {};

class RoutineTest : public testing_support::EngineTest {
 protected:
  // Makes the host on first use. The pointer is not cleared when the host is destroyed, so don't
  // call this afterwards.
  Host* host() {
    if (!host_) host_ = CreateGameObject("host")->AddComponent<Host>();
    return host_;
  }
  Host* host_ = nullptr;
};

// The name is taken by value so that the coroutine holds its own copy; the log is a reference and
// must outlive it.
Routine Mark(std::vector<std::string>& log, std::string name) {
  log.push_back(name);
  co_return;
}

TEST_F(RoutineTest, EveryWaitKindResumesWhenItsConditionHolds) {
  std::vector<std::string> log;
  bool flag = false;
  // The captures live in the lambda object, not in the coroutine, so the lambda must stay a named
  // local that outlives the routine.
  auto body = [&]() -> Routine {
    log.push_back("start");
    co_await NextFrame();
    log.push_back("frame:" + std::to_string(Time::frameCount()));
    co_await WaitSeconds(0.5f);
    log.push_back("scaled");
    co_await WaitRealSeconds(0.1f);
    log.push_back("real");
    co_await Until([&] { return flag; });
    log.push_back("until");
    co_await Mark(log, "child");
    co_await EndOfFrame();
    log.push_back("eof");
    co_await NextPhysicsStep();
    log.push_back("step");
  };
  host()->StartRoutine(body());
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
  Frames(1);
  EXPECT_EQ(log.back(), "frame:1");
  Frames(14);  // 15 frames = 0.5 s at 30 fps
  EXPECT_EQ(log.back(), "frame:1");
  // Fourteen frames made 0.47 s, short of the wait; two more pass 0.5 s with room for rounding.
  Frames(2);
  EXPECT_EQ(log.back(), "scaled");
  Frames(4);
  EXPECT_EQ(log.back(), "real");
  Frames(3);
  EXPECT_EQ(log.back(), "real");
  flag = true;
  // One frame carries the routine through the condition, the child, which never waits, and the end
  // of the frame.
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "frame:1", "scaled", "real", "until", "child", "eof"}));
  Frames(1);
  EXPECT_EQ(log.back(), "step");
  EXPECT_EQ(engine().RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsButNotRealOnes) {
  int scaled = 0, real = 0;
  auto scaledWait = [&]() -> Routine {
    co_await WaitSeconds(0.2f);
    scaled++;
  };
  auto realWait = [&]() -> Routine {
    co_await WaitRealSeconds(0.2f);
    real++;
  };
  host()->StartRoutine(scaledWait());
  host()->StartRoutine(realWait());
  Time::SetTimeScale(0.f);
  // One second of real time, five times the wait, while scaled time stands still.
  Frames(30);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(real, 1);
  Time::SetTimeScale(1.f);
  Frames(10);
  EXPECT_EQ(scaled, 1);
}

TEST_F(RoutineTest, RoutinesStopWithTheirHost) {
  int ticks = 0;
  auto loop = [&]() -> Routine {
    for (;;) {
      ticks++;
      co_await NextFrame();
    }
  };
  host()->StartRoutine(loop());
  Frames(3);
  // One pass inside StartRoutine and one in each of three frames.
  EXPECT_EQ(ticks, 4);
  host()->gameObject().SetActive(false);
  Frames(3);
  EXPECT_EQ(ticks, 4);
  host()->gameObject().SetActive(true);  // deactivation ended the routine for good
  Frames(2);
  EXPECT_EQ(ticks, 4);

  RoutineHandle h = host()->StartRoutine(loop());
  Frames(1);
  host()->StopRoutine(h);
  Frames(2);
  // The new routine adds one pass at its start and one in the frame before the stop.
  EXPECT_EQ(ticks, 6);

  host()->StartRoutine(loop());
  Destroy(&host()->gameObject());
  Frames(3);
  // Only the pass inside StartRoutine counts; the host is destroyed before the next frame.
  EXPECT_EQ(ticks, 7);
  EXPECT_EQ(engine().RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, AnInactiveHostCannotStartARoutine) {
  host()->gameObject().SetActive(false);
  int ran = 0;
  auto body = [&]() -> Routine {
    ran++;
    co_return;
  };
  auto h = host()->StartRoutine(body());
  // A refused start gives an empty handle, and the body doesn't run even up to its first wait.
  EXPECT_FALSE(h);
  EXPECT_EQ(ran, 0);
  EXPECT_TRUE(Log::Contains("inactive"));
}

TEST_F(RoutineTest, WaitingForABackgroundLoad) {
  SceneManager::Register("Next", [](Scene) {});
  bool done = false;
  auto body = [&]() -> Routine {
    auto op = SceneManager::LoadSceneAsync("Next", LoadSceneMode::Additive);
    co_await WaitFor(op);
    done = true;
  };
  host()->StartRoutine(body());
  Frames(5);
  EXPECT_TRUE(done);
}

}  // namespace
