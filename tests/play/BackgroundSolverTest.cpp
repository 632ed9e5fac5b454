// The solver run in the background: the same answer every time (found or not), its progress as
// it goes, a search that cannot run said so, and a stopped search leaves no process behind.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <thread>

#include "src/play/level/LevelFile.h"
#include "src/play/solver/BackgroundSolver.h"
#include "tests/support/RunProgram.h"

namespace {

using ZEB::BackgroundSolver;
using State = BackgroundSolver::State;

// Runs the solver program as a child process through BackgroundSolver and follows it from
// Searching to Found, NotFound or Failed. The program path is shared by all instances, so it is
// set before each test and cleared after it. Poll() and Wait() move the state on; the report,
// replay or error is read once the search has ended. The last test also watches the processes
// themselves.
class BackgroundSolverTest : public ::testing::Test {
 protected:
  void SetUp() override { BackgroundSolver::SetProgram(testing_support::PawbridgeExe()); }
  void TearDown() override { BackgroundSolver::SetProgram(""); }
  static ZEB::LevelFile Shipped(const std::string& name) {
    ZEB::LevelFile level;
    std::string error;
    EXPECT_TRUE(ZEB::LevelFile::Load("levels/" + name, level, error)) << error;
    return level;
  }
  // A kitten that walks off its floor towards a box across a gap no cat can span.
  static ZEB::LevelFile Unclearable() {
    // The floors leave a gap from -0.6 to 3.0, which is 3.6 wide, while the cat stretches to 1.5
    // at most.
    ZEB::LevelFile level;
    std::string error;
    EXPECT_TRUE(ZEB::LevelFile::Parse(R"({"name": "Too far", "objects": [
      {"kind": "floor", "x0": -3.2, "x1": -0.6, "top": -1.5},
      {"kind": "floor", "x0": 3.0, "x1": 3.2, "top": -1.5},
      {"kind": "cat", "x": -0.25, "y": -1.837, "faceRight": true, "maxLength": 1.5},
      {"kind": "kitty", "x": -1.2, "y": -1.27},
      {"kind": "goalBox", "x": 3.1, "y": -1.5},
      {"kind": "killZone", "top": -3}]})",
                                      "the test's level", level, error))
        << error;
    return level;
  }
};

TEST_F(BackgroundSolverTest, TheSameLevelGivesTheSameClearEveryTimeAndTellsItsProgress) {
  const ZEB::LevelFile level = Shipped("Level0001");
  // Both searches run at the same time on one level, so their timing may differ while their
  // answers may not.
  BackgroundSolver first(level), second(level);
  EXPECT_EQ(first.Poll(), State::Searching);
  long long seen = 0;
  while (first.Poll() == State::Searching) {
    EXPECT_GE(first.played(), seen);
    seen = first.played();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_EQ(first.state(), State::Found) << first.error();
  // seen is read only while the search is running, so a figure above 0 proves progress was told on
  // the way and not just at the end.
  EXPECT_GT(seen, 0);
  EXPECT_EQ(first.played(), first.report().tried);
  EXPECT_TRUE(first.report().found && first.report().complete);
  EXPECT_GE(first.report().drags, 1);
  EXPECT_FALSE(first.replay().events.empty());
  ASSERT_EQ(second.Wait(), State::Found) << second.error();
  EXPECT_EQ(second.report().ToLine(), first.report().ToLine());
  // The sizes must match before the loop uses one index for both replays.
  ASSERT_EQ(second.replay().events.size(), first.replay().events.size());
  for (std::size_t i = 0; i < first.replay().events.size(); ++i) {
    EXPECT_EQ(second.replay().events[i].frame, first.replay().events[i].frame);
    EXPECT_EQ(second.replay().events[i].event.position, first.replay().events[i].event.position);
  }
}

TEST_F(BackgroundSolverTest, ALevelNothingClearsEndsAtTheCapWithItsFigures) {
  ZEB::SolveRequest request;
  // A small cap keeps the search short. It must be used up exactly, and running out of plays is a
  // result, NotFound, not a failure.
  request.plays = 24;
  BackgroundSolver search(Unclearable(), request);
  ASSERT_EQ(search.Wait(), State::NotFound) << search.error();
  EXPECT_FALSE(search.report().found);
  EXPECT_FALSE(search.report().complete);
  EXPECT_EQ(search.report().tried, 24);
  EXPECT_EQ(search.report().cleared, 0);
}

TEST_F(BackgroundSolverTest, ASearchThatCannotRunSaysWhy) {
  const ZEB::LevelFile level = Shipped("Level0001");
  // Replaces the path from SetUp. With no program set the search has failed as soon as it is
  // constructed, so state() is read without Poll() or Wait().
  BackgroundSolver::SetProgram("");
  BackgroundSolver none(level);
  EXPECT_EQ(none.state(), State::Failed);
  EXPECT_EQ(none.error(), "no solver program is set");
  BackgroundSolver::SetProgram("/nonexistent/pawbridge");
  BackgroundSolver missing(level);
  EXPECT_EQ(missing.Wait(), State::Failed);
  // A missing program is noticed only once the child has ended. 127 is the shell's usual status
  // for a command not found.
  EXPECT_NE(missing.error().find("exit status 127"), std::string::npos) << missing.error();
}

TEST_F(BackgroundSolverTest, AStoppedSearchLeavesNoProcess) {
  ZEB::SolveRequest request;
  request.jobs = 2;  // a search with simulation workers of its own
  BackgroundSolver search(Unclearable(), request);
  std::vector<int> worker;
  // Waits up to 200 times 10 ms, two seconds, for the child to appear.
  for (int i = 0; i < 200 && worker.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    worker = testing_support::ChildProcesses(getpid());
  }
  ASSERT_EQ(worker.size(), 1u);
  std::vector<int> group;
  for (int i = 0; i < 200 && group.size() < 2; ++i) {  // the worker and its simulations
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    group = testing_support::GroupProcesses(worker[0]);
  }
  EXPECT_GE(group.size(), 2u);
  // The search must still be running, or Cancel() would have nothing to stop and the test would
  // prove nothing.
  ASSERT_EQ(search.Poll(), State::Searching);
  search.Cancel();
  EXPECT_EQ(search.state(), State::Failed);
  EXPECT_EQ(search.error(), "stopped");
  // Processes may take a moment to vanish after the stop, so they get up to a second.
  for (int i = 0; i < 100 && !testing_support::GroupProcesses(worker[0]).empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(testing_support::GroupProcesses(worker[0]).empty());
  EXPECT_TRUE(testing_support::ChildProcesses(getpid()).empty());
}

}  // namespace
