/*
 * Runs the built program as a separate process and judges it by its exit status, its two output
 * streams and the files it writes. The runs cover information options, a missing display,
 * repeatable frames, scene traces, replays, share codes and frame times. Runs that play get their
 * own data directory, so that stored records from one do not influence another. The checks also
 * hold the split between the streams: a replay's outcome ends stdout, while traces and figures go
 * to stderr.
 */
#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"
#include "tests/support/RunProgram.h"

using testing_support::FreshTestDir;
using testing_support::PawbridgeExe;
using testing_support::ReadFileBytes;
using testing_support::RunProgram;

namespace {

TEST(Executable, HelpVersionAndBadOptions) {
  auto help = RunProgram(PawbridgeExe(), {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--headless"), std::string::npos);
  auto version = RunProgram(PawbridgeExe(), {"--version"});
  EXPECT_EQ(version.status, 0);
  // rfind with position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(version.out.rfind("pawbridge ", 0), 0u);
  auto bad = RunProgram(PawbridgeExe(), {"--frobnicate"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err, "pawbridge: unknown option '--frobnicate' (see pawbridge --help)\n");
}

TEST(Executable, WithoutADisplayItSaysSoAndStops) {
  // --headless is left out on purpose. The display variables are emptied and SDL is held to its
  // x11 driver, so it cannot fall back to a driver that needs no display.
  auto r = RunProgram(PawbridgeExe(), {"--frames", "1", "--data-dir", FreshTestDir()},
                      {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=x11"});
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("no display available"), std::string::npos) << r.err;
}

TEST(Executable, HeadlessRunsAreBitIdentical) {
  std::string shots[2];
  for (int i = 0; i < 2; ++i) {
    // Separate directories let both runs start without stored records. With a shared one, the
    // second run would start from what the first had saved.
    const std::string dir = FreshTestDir("run" + std::to_string(i));
    const std::string png = dir + "/frame.png";
    auto r = RunProgram(PawbridgeExe(), {"--headless", "--frames", "120", "--data-dir", dir, "--screenshot", png});
    ASSERT_EQ(r.status, 0) << r.err;
    shots[i] = ReadFileBytes(png);
    ASSERT_GT(shots[i].size(), 100u);
    // A PNG file starts with one non-text byte and then these three letters, hence the offset of
    // 1.
    EXPECT_EQ(shots[i].substr(1, 3), "PNG");
  }
  // Compared inside EXPECT_TRUE so that a failure does not print two whole images.
  EXPECT_TRUE(shots[0] == shots[1]);
}

// The start-up as the trace tells it: the splash is shown, then left, and level 1 shown after.
TEST(Executable, TraceScenesTellsWhenEachSceneIsShownAndLeft) {
  auto r =
      RunProgram(PawbridgeExe(), {"--headless", "--trace-scenes", "--frames", "120", "--data-dir", FreshTestDir()});
  ASSERT_EQ(r.status, 0) << r.err;
  // These are offsets into stderr, so a smaller one means an earlier line. The later comparisons
  // turn them into an order of events.
  const std::size_t shown = r.err.find("pawbridge: scene \"Splash\" shown at ");
  const std::size_t left = r.err.find("pawbridge: scene \"Splash\" left at ");
  const std::size_t level = r.err.find("pawbridge: scene \"Level0001\" shown at ");
  ASSERT_NE(shown, std::string::npos) << r.err;
  ASSERT_NE(left, std::string::npos) << r.err;
  ASSERT_NE(level, std::string::npos) << r.err;
  EXPECT_LT(shown, left);
  EXPECT_LT(left, level);
  EXPECT_EQ(r.err.find("scene \"\""), std::string::npos) << "the empty first scene is not reported";
  EXPECT_EQ(r.err.find("KW_HomeScene"), std::string::npos) << "the start-up scene is never drawn";
}

TEST(Executable, ReplayPrintsItsOutcomeLastAndExitsZeroOnlyWhenCleared) {
  const std::string assets = PB_SOURCE_ASSETS_DIR;
  auto cleared = RunProgram(PawbridgeExe(), {"--headless", "--level", "1", "--replay",
                                             assets + "/replays/Level0001.json", "--data-dir", FreshTestDir("a")});
  EXPECT_EQ(cleared.status, 0) << cleared.err;
  // Cuts the trailing newlines so that the last line can be found. With nothing but newlines, npos
  // + 1 wraps to 0 and the result is empty.
  const std::string out = cleared.out.substr(0, cleared.out.find_last_not_of('\n') + 1);
  // The text after the last newline is the last line. With a single line, rfind gives npos, the
  // sum wraps to 0 and the whole text is taken.
  EXPECT_EQ(out.substr(out.rfind('\n') + 1).rfind("cleared level 1 in ", 0), 0u) << out;

  auto missing = RunProgram(PawbridgeExe(),
                            {"--headless", "--replay", "/nonexistent/replay.json", "--data-dir", FreshTestDir("b")});
  EXPECT_NE(missing.status, 0);
  // Either stream may carry the message; what matters is that it names the file.
  EXPECT_NE((missing.out + missing.err).find("/nonexistent/replay.json"), std::string::npos);
}

// A level's code plays like its file; a broken code is refused with status 2.
TEST(Executable, AShareCodePlaysItsLevel) {
  const std::string assets = PB_SOURCE_ASSETS_DIR;
  auto share = RunProgram(PawbridgeExe(), {"share", assets + "/levels/Level0001.json"});
  ASSERT_EQ(share.status, 0) << share.err;
  // The code is the first line of the output; whatever follows it is dropped.
  const std::string code = share.out.substr(0, share.out.find('\n'));
  EXPECT_LE(code.size(), 400u);
  auto played = RunProgram(PawbridgeExe(), {"play", code, "--headless", "--replay", assets + "/replays/Level0001.json",
                                            "--data-dir", FreshTestDir("a")});
  EXPECT_EQ(played.status, 0) << played.err;
  EXPECT_NE(played.out.find("cleared level 1 in "), std::string::npos) << played.out;
  std::string damaged = code;
  // Swaps one character for a different one whatever it was, so the code really changes while its
  // length stays the same. This needs a code of at least six characters.
  damaged[5] = damaged[5] == 'A' ? 'B' : 'A';
  auto refused = RunProgram(PawbridgeExe(), {"play", damaged, "--headless", "--data-dir", FreshTestDir("b")});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err, "pawbridge: refused: the level code is damaged: its checksum does not match\n");
}

// The figures go to stderr, so that a replay's outcome stays the last line of its output.
TEST(Executable, FrameStatsAreReportedOnExitForReplaysAndRuns) {
  const std::string assets = PB_SOURCE_ASSETS_DIR;
  auto replay = RunProgram(PawbridgeExe(), {"--headless", "--frame-stats", "--level", "1", "--replay",
                                            assets + "/replays/Level0001.json", "--data-dir", FreshTestDir("r")});
  EXPECT_EQ(replay.status, 0) << replay.err;
  const std::string out = replay.out.substr(0, replay.out.find_last_not_of('\n') + 1);
  EXPECT_EQ(out.substr(out.rfind('\n') + 1).rfind("cleared level 1 in ", 0), 0u) << out;
  EXPECT_NE(replay.err.find("pawbridge: frame times over "), std::string::npos) << replay.err;

  auto run =
      RunProgram(PawbridgeExe(), {"--headless", "--frame-stats", "--frames", "30", "--data-dir", FreshTestDir("f")});
  EXPECT_EQ(run.status, 0) << run.err;
  // The reported count must equal the number given to --frames.
  EXPECT_NE(run.err.find("pawbridge: frame times over 30 frames: p50 "), std::string::npos) << run.err;

  auto level = RunProgram(PawbridgeExe(), {"--headless", "--frame-stats", "--level", "2", "--frames", "5", "--data-dir",
                                           FreshTestDir("l")});
  EXPECT_EQ(level.status, 0) << level.err;
  EXPECT_NE(level.err.find("pawbridge: first frame of scene \"Level0002\": "), std::string::npos) << level.err;
}

}  // namespace
