#include <gtest/gtest.h>

#include "engine/core/FrameStats.h"

namespace {

engine::FrameStats Series(int frames, double ms, int slow, double slowMs) {
  engine::FrameStats stats;
  for (int i = 0; i < frames; ++i) stats.Add((i < slow ? slowMs : ms) / 1000.0);
  return stats;
}

// Nearest rank: one slow frame in a thousand is the worst but not yet the p99.9; two are.
TEST(FrameStats, PercentilesAreTimesOfRealFrames) {
  const auto one = Series(1000, 1.0, 1, 50.0).Summarise();
  EXPECT_EQ(one.frames, 1000u);
  EXPECT_DOUBLE_EQ(one.p50, 1.0);
  EXPECT_DOUBLE_EQ(one.p99, 1.0);
  EXPECT_DOUBLE_EQ(one.p999, 1.0);
  EXPECT_DOUBLE_EQ(one.worst, 50.0);
  EXPECT_DOUBLE_EQ(Series(1000, 1.0, 2, 50.0).Summarise().p999, 50.0);
  EXPECT_DOUBLE_EQ(Series(100, 1.0, 2, 30.0).Summarise().p99, 30.0);
  EXPECT_DOUBLE_EQ(Series(1, 4.0, 0, 0).Summarise().p50, 4.0);
}

TEST(FrameStats, NoFramesGiveZerosAndALine) {
  engine::FrameStats none;
  EXPECT_EQ(none.Summarise().worst, 0.0);
  EXPECT_EQ(none.Line(), "frame times over 0 frames: p50 0.00 ms, p99 0.00 ms, p99.9 0.00 ms, worst 0.00 ms");
}

// A scene's first frame is the one that begins after it was built, its time counted from the
// building's start; a scene built at the end of a frame leaves that frame out.
TEST(FrameStats, AScenesFirstFrameIsTheNextToBeginWithItsBuilding) {
  engine::FrameStats stats;
  stats.SceneBuilt("Level0001", 0.003);
  stats.BeginFrame();
  stats.Add(0.010);
  stats.BeginFrame();
  stats.SceneBuilt("Level0002", 0.004);  // at the end of this frame
  stats.Add(0.020);
  stats.BeginFrame();
  stats.Add(0.001);
  stats.BeginFrame();
  stats.Add(0.002);
  ASSERT_EQ(stats.sceneStarts().size(), 2u);
  EXPECT_EQ(stats.sceneStarts()[0].scene, "Level0001");
  EXPECT_DOUBLE_EQ(stats.sceneStarts()[0].firstFrame, 13.0);
  EXPECT_EQ(stats.sceneStarts()[1].scene, "Level0002");
  EXPECT_DOUBLE_EQ(stats.sceneStarts()[1].firstFrame, 5.0);
  EXPECT_EQ(engine::FrameStats::Line(stats.sceneStarts()[1]),
            "first frame of scene \"Level0002\": 5.00 ms (building it 4.00 ms)");
}

}  // namespace
