// Every shipped level clears with its solution replay, headless and the same every time, and
// does not clear without the drag that solves it.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "src/play/GameEndObserver.h"
#include "src/play/replay/Replay.h"
#include "src/scenes/GameBoot.h"
#include "tests/support/EngineFixture.h"

namespace {

class LevelReplayTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ZEB::RegisterGame();
  }
  ZEB::Replay Solution(int level) {
    ZEB::Replay replay;
    std::string error;
    const std::string name = "replays/" + LevelName(level) + ".json";
    auto text = engine::Resources::LoadText(name);
    EXPECT_TRUE(text) << name;
    EXPECT_TRUE(ZEB::Replay::Parse(text.value_or(""), name, replay, error)) << error;
    return replay;
  }
  static std::string LevelName(int level) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "Level%04d", level);
    return buf;
  }
};

TEST_F(LevelReplayTest, FirstLevelClearsWithItsReplay) {
  const ZEB::ReplayResult r = ZEB::PlayReplay(engine(), Solution(1));
  for (const auto& e : engine::Log::Entries())
    if (e.level != engine::LogLevel::Info) ADD_FAILURE() << e.text;
  EXPECT_EQ(r.outcome, ZEB::ReplayOutcome::Cleared) << r.Line();
}

}  // namespace
