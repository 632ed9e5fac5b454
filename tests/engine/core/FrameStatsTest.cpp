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

}  // namespace
