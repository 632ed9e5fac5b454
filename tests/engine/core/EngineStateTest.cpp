// What a new engine starts from, whatever ran in the process before it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace {

// The resets outlive the test that adds them: they only note their calls here, and are added
// once per process, so that the test gives the same answer when run again (--gtest_repeat).
std::vector<std::string> g_resets;

TEST(EngineStateTest, EveryEngineMadeRunsTheRunStateResetsInTheirOrder) {
  static const bool added = [] {
    engine::Engine::AddRunStateReset([] { g_resets.push_back("first"); });
    engine::Engine::AddRunStateReset([] { g_resets.push_back("second"); });
    return true;
  }();
  ASSERT_TRUE(added);
  g_resets.clear();
  { engine::Engine a; }
  { engine::Engine b; }
  EXPECT_EQ(g_resets, (std::vector<std::string>{"first", "second", "first", "second"}));
}

TEST(EngineStateTest, ANewEngineStepsThePhysicsFromNothingLeftOver) {
  {
    engine::Engine a;
    a.RunFrame(0.035f);  // one step of 0.02 s, 0.015 s left over
    EXPECT_EQ(engine::Time::fixedStepCount(), 1u);
  }
  engine::Engine b;
  b.RunFrame(0.015f);  // with the other engine's remainder this would make a step
  EXPECT_EQ(engine::Time::fixedStepCount(), 0u);
  b.RunFrame(0.01f);
  EXPECT_EQ(engine::Time::fixedStepCount(), 1u);
}

}  // namespace
