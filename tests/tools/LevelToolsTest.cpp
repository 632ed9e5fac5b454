// The level tools as people run them: `pawbridge verify` and `pawbridge solve`, on the shipped
// levels and on level folders made here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "src/play/animal/StretchAnimal.h"
#include "src/play/level/LevelSource.h"
#include "src/scenes/GameBoot.h"
#include "src/tools/Gesture.h"
#include "src/tools/HeadlessGame.h"
#include "src/tools/SimulationPool.h"
#include "src/tools/Solver.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RunProgram.h"
#include "tests/support/Sanitized.h"

using testing_support::FreshTestDir;
using testing_support::PawbridgeExe;
using testing_support::RunProgram;

namespace {

const std::string kAssets = PB_SOURCE_ASSETS_DIR;

#if defined(PB_ADDRESS_SANITIZED)
constexpr bool kSanitized = true;  // plays are many times slower: the searches are left to the normal build
#else
constexpr bool kSanitized = false;
#endif

void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// One kitten, one cat and one gap before the box, quick to clear or to fail.
const char* kLeftward = R"({"name": "Leftward", "objects": [
  {"kind": "floor", "x0": 0.6, "x1": 3.2, "top": -1.5},
  {"kind": "floor", "x0": -3.2, "x1": -1.4, "top": -1.5},
  {"kind": "cat", "x": 0.25, "y": -1.837, "faceRight": false},
  {"kind": "kitty", "x": 1.4, "y": -1.27, "walkLeft": true, "speed": "High"},
  {"kind": "goalBox", "x": -2.2, "y": -1.5},
  {"kind": "killZone", "top": -3}]})";

// The first shipped levels with their replays, in a folder of their own (./test.sh verifies them
// all where they are).
TEST(Verify, PassesOnShippedLevels) {
  const std::string dir = FreshTestDir("levels");
  for (const char* name : {"Level0001", "Level0002", "Level0003"}) {
    std::filesystem::copy_file(kAssets + "/levels/" + name + ".json", dir + "/" + name + ".json");
    std::filesystem::copy_file(kAssets + "/replays/" + name + ".json", dir + "/" + name + ".replay.json");
  }
  auto r = RunProgram(PawbridgeExe(), {"verify", "--levels", dir, "--jobs", "2"});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_TRUE(Contains(r.out, "1     The First")) << r.out;
  EXPECT_TRUE(Contains(r.out, "all 3 levels passed")) << r.out;
}

TEST(Verify, NamesTheLevelAndTheReasonOfEachFailure) {
  const std::string dir = FreshTestDir("levels");
  // 1: the shipped first level with a replay that only nudges the cat.
  std::filesystem::copy_file(kAssets + "/levels/Level0001.json", dir + "/Level0001.json");
  Write(dir + "/Level0001.replay.json",
        R"({"level": 1, "events": [{"frame": 10, "type": "down", "x": 270, "y": 400},
            {"frame": 11, "type": "move", "x": 272, "y": 400}, {"frame": 12, "type": "up", "x": 272, "y": 400}]})");
  // 2: a kitten that drops into its box as soon as the kittens start: the least drag clears it.
  Write(dir + "/Level0002.json", R"({"name": "Dropped In", "objects": [
    {"kind": "floor", "x0": -3.2, "x1": 3.2, "top": -1.5}, {"kind": "cat", "x": -2.5, "y": -1.837},
    {"kind": "kitty", "x": 0.0, "y": -0.6}, {"kind": "goalBox", "x": 0.0, "y": -1.5}]})");
  Write(dir + "/Level0002.replay.json", R"({"level": 2, "events": []})");
  // 3: a broken level file; 4: a sound level without its replay.
  Write(dir + "/Level0003.json", R"({"name": "Broken", "objects": [{"kind": "kitty", "x": 0, "y": "high"}]})");
  Write(dir + "/Level0004.json", kLeftward);

  auto r = RunProgram(PawbridgeExe(), {"verify", "--levels", dir, "--jobs", "2"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(Contains(r.out, "level 1 (The First): the solution replay does not clear it (failed level 1")) << r.out;
  EXPECT_TRUE(Contains(r.out, "level 2 (Dropped In): a one-pixel nudge clears it (cleared level 2")) << r.out;
  EXPECT_TRUE(Contains(r.out, "level 3 (Level0003): the level is refused: " + dir +
                                  "/Level0003.json: object 1 (kitty): field 'y': expected a number"))
      << r.out;
  EXPECT_TRUE(Contains(r.out, "level 4 (Leftward): no solution replay: " + dir + "/Level0004.replay.json")) << r.out;
  EXPECT_TRUE(Contains(r.out, "4 of 4 levels failed")) << r.out;
}

// --similar names a level and its mirror; --markdown writes the table into the file given.
TEST(Verify, SimilarNamesLevelsThatShareALayoutAndMarkdownWritesTheTable) {
  const std::string dir = FreshTestDir("levels");
  // Leftward's course mirrored, the gap a little wider, in the Meadow.
  Write(dir + "/Level0001.json", R"({"name": "Rightward", "world": 0, "objects": [
    {"kind": "floor", "x0": -3.2, "x1": -0.5, "top": -1.5},
    {"kind": "floor", "x0": 1.6, "x1": 3.2, "top": -1.4},
    {"kind": "cat", "x": -0.25, "y": -1.837},
    {"kind": "kitty", "x": -1.4, "y": -1.27},
    {"kind": "goalBox", "x": 2.2, "y": -1.4}]})");
  Write(dir + "/Level0001.replay.json", R"({"level": 1, "events": []})");
  Write(dir + "/Level0002.json", kLeftward);
  Write(dir + "/Level0002.replay.json", R"({"level": 2, "events": [])");
  const std::string md = dir + "/levels.md";
  auto r = RunProgram(PawbridgeExe(), {"verify", "--levels", dir, "--similar", "--markdown", md, "--jobs", "2"});
  EXPECT_EQ(r.status, 1) << r.out << r.err;
  EXPECT_TRUE(Contains(r.out, "level 1 (Rightward) and level 2 (Leftward) share a layout, one the mirror of the other"))
      << r.out;
  EXPECT_TRUE(Contains(r.out, "1 finding")) << r.out;
  const std::string table = testing_support::ReadFileBytes(md);
  EXPECT_TRUE(Contains(table, "| 1 | Meadow | Rightward |")) << table;
  EXPECT_TRUE(Contains(table, "| 2 | - | Leftward |")) << table;
}

// --ablate solves the level without its explode box, which lies where no kitten goes (placed
// where the plays come out the same to the gesture with and without it: inside the view, so
// that the camera, and the screen's edge that stops a cat's head, stand as they do without it),
// and with its fast kitten at normal speed.
TEST(Verify, AblateNamesAPropThatChangesNothing) {
  if (kSanitized) GTEST_SKIP() << "searches run in the normal build";
  const std::string dir = FreshTestDir("levels");
  std::string level = kLeftward;
  level.insert(level.rfind(']'), R"(, {"kind": "explodeBox", "x": -2.5, "y": 2.5})");
  Write(dir + "/Level0001.json", level);
  auto solve = RunProgram(PawbridgeExe(), {"solve", dir + "/Level0001.json", "--grid", "48", "--jobs", "2"});
  ASSERT_EQ(solve.status, 0) << solve.out << solve.err;
  auto r = RunProgram(PawbridgeExe(), {"verify", "--levels", dir, "--ablate", "--grid", "48", "--jobs", "2"});
  EXPECT_EQ(r.status, 1) << r.out << r.err;
  EXPECT_TRUE(Contains(r.out, "level 1 (Leftward): the explode boxes change nothing: ")) << r.out;
  // Whether the Normal-speed kitten's share lands within a point of the High one's is up to the
  // physics (a slower kitten shifts every play's timing), so that finding is not asked for.
  EXPECT_TRUE(Contains(r.out, "finding")) << r.out;
}

TEST(Solve, BadFilesGetTheSameNamedErrorsAsEveryCommand) {
  const std::string dir = FreshTestDir("levels");
  Write(dir + "/Level0001.json", R"({"name": "Broken", "objects": [{"kind": "kitty", "x": 0}]})");
  auto solve = RunProgram(PawbridgeExe(), {"solve", dir + "/Level0001.json"});
  EXPECT_EQ(solve.status, 2);
  EXPECT_EQ(solve.err, "pawbridge: " + dir + "/Level0001.json: object 1 (kitty): field 'y': missing\n");
  auto missing = RunProgram(PawbridgeExe(), {"solve", dir + "/nothing.json"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_TRUE(Contains(missing.err, dir + "/nothing.json: no such level file")) << missing.err;
  auto noFolder = RunProgram(PawbridgeExe(), {"verify", "--levels", dir + "/none"});
  EXPECT_EQ(noFolder.status, 2);
  EXPECT_TRUE(Contains(noFolder.err, dir + "/none: no such folder of levels")) << noFolder.err;
}

TEST(Solve, SaysSoWhenTheTimeRunsOut) {
  const std::string dir = FreshTestDir("levels");
  // The box stands far above anything the cat can reach.
  Write(dir + "/Level0001.json", R"({"name": "Out of Reach", "objects": [
    {"kind": "floor", "x0": -3.2, "x1": -0.6, "top": -1.5}, {"kind": "floor", "x0": 1.5, "x1": 3.2, "top": 3.5},
    {"kind": "cat", "x": -0.25, "y": -1.837}, {"kind": "kitty", "x": -1.2, "y": -1.27},
    {"kind": "goalBox", "x": 2.3, "y": 3.5}, {"kind": "killZone", "top": -3}]})");
  auto r = RunProgram(PawbridgeExe(), {"solve", dir + "/Level0001.json", "--seconds", "1", "--jobs", "2"});
  EXPECT_EQ(r.status, 1) << r.out << r.err;
  EXPECT_TRUE(Contains(r.out, "no clearing replay found in 1.0 s")) << r.out;
  EXPECT_FALSE(std::filesystem::exists(dir + "/Level0001.replay.json"));
}

// Solves a level from its file alone; the replay written next to it then passes verify there,
// and played in a game of its own clears in the very time the search found (the search's plays
// came after many others in their processes: none may tell on the next). Returns what solve
// printed.
std::string SolveAndVerify(const std::string& levelText, const std::string& grid) {
  const std::string dir = FreshTestDir("levels");
  Write(dir + "/Level0001.json", levelText);
  auto solve = RunProgram(PawbridgeExe(), {"solve", dir + "/Level0001.json", "--grid", grid, "--jobs", "2"});
  EXPECT_EQ(solve.status, 0) << solve.out << solve.err;
  EXPECT_TRUE(Contains(solve.out, "% cleared")) << solve.out;
  EXPECT_TRUE(Contains(solve.out, "window: ")) << solve.out;
  EXPECT_TRUE(Contains(solve.out, "wrote " + dir + "/Level0001.replay.json")) << solve.out;
  auto verify = RunProgram(PawbridgeExe(), {"verify", "--levels", dir, "--jobs", "2"});
  EXPECT_EQ(verify.status, 0) << verify.out;
  auto replay = RunProgram(PawbridgeExe(), {"--headless", "--levels", dir, "--replay", dir + "/Level0001.replay.json",
                                            "--data-dir", FreshTestDir("data")});
  EXPECT_EQ(replay.status, 0) << replay.out;
  const std::size_t best = solve.out.find("best: cleared in ");
  EXPECT_NE(best, std::string::npos) << solve.out;
  if (best != std::string::npos) {
    const std::string time = solve.out.substr(best + 17, solve.out.find(' ', best + 17) - best - 17);
    EXPECT_TRUE(Contains(replay.out, "cleared level 1 in " + time + " sec\n")) << time << "\n" << replay.out;
  }
  return solve.out;
}

TEST(Solve, FindsAReplayForAShippedLevelFromItsFileAlone) {
  if (kSanitized) GTEST_SKIP() << "searches run in the normal build";
  std::ifstream in(kAssets + "/levels/Level0001.json");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  SolveAndVerify(text, "120");
}

// The plays one after the other in this process find what the forked workers find.
TEST(Solve, InProcessGivesTheSameReplayAsWorkerProcesses) {
  if (kSanitized) GTEST_SKIP() << "searches run in the normal build";
  ZEB::LevelFile file;
  std::string error;
  ASSERT_TRUE(ZEB::LevelFile::Parse(kLeftward, "Leftward", file, error)) << error;
  ZEB::LevelSource::UseLevel(file, "Leftward");
  std::vector<ZEB::tools::Solution> found;
  {
    ZEB::tools::HeadlessGame game;
    for (const auto mode : {ZEB::tools::SimulationPool::Mode::Workers, ZEB::tools::SimulationPool::Mode::InProcess}) {
      ZEB::tools::SimulationPool pool(game, 3, mode);
      ZEB::tools::Solver solver(pool, file, 1);
      found.push_back(solver.Solve(ZEB::tools::SimulationPool::Clock::now() + std::chrono::seconds(120)));
    }
  }
  ZEB::LevelSource::UseShipped();
  ASSERT_TRUE(found[0].found && found[1].found);
  EXPECT_EQ(ZEB::tools::Describe(found[0].drags), ZEB::tools::Describe(found[1].drags));
  EXPECT_EQ(found[0].clearTime, found[1].clearTime);
  EXPECT_EQ(found[0].tried, found[1].tried);
  EXPECT_EQ(found[0].window, found[1].window);
}

// Plays one after the other in one process, and in forked workers, each give what a process
// of its own gives (`pawbridge --headless --replay`), to the frame.
TEST(Simulations, PlaysInOneProcessGiveWhatAFreshProcessGives) {
  if (kSanitized) GTEST_SKIP() << "searches run in the normal build";
  const std::string dir = FreshTestDir("levels");
  Write(dir + "/Level0001.json", kLeftward);
  std::vector<ZEB::Replay> replays;
  for (int i = 0; i < 6; ++i)
    replays.push_back(
        ZEB::tools::GestureReplay(1, {{ZEB::tools::FIRST_DRAG_FRAME, {-450.f + 120.f * i, (i % 3) * 60.f - 60.f}}}));
  std::vector<std::vector<ZEB::tools::Simulation>> runs;
  ZEB::LevelSource::UseFolder(dir);
  {
    ZEB::tools::HeadlessGame game;
    for (const auto mode : {ZEB::tools::SimulationPool::Mode::InProcess, ZEB::tools::SimulationPool::Mode::Workers})
      runs.push_back(ZEB::tools::SimulationPool(game, 2, mode).Run(replays, 30 * 30));  // the grace --replay gives
  }
  ZEB::LevelSource::UseShipped();
  for (std::size_t i = 0; i < replays.size(); ++i) {
    const std::string file = dir + "/play" + std::to_string(i) + ".json";
    std::string error;
    ASSERT_TRUE(replays[i].SaveFile(file, "", error)) << error;
    auto fresh = RunProgram(PawbridgeExe(), {"--headless", "--levels", dir, "--replay", file, "--data-dir",
                                             FreshTestDir("d" + std::to_string(i))});
    const std::string out = fresh.out.substr(0, fresh.out.find_last_not_of('\n') + 1);
    const std::string line = out.substr(out.rfind('\n') + 1);
    for (const auto& run : runs) {
      ASSERT_TRUE(run[i].ran);
      EXPECT_EQ(run[i].result.Line(), line) << i;
    }
  }
}

struct Unlike {
  const char* name;
  const char* level;
};
void PrintTo(const Unlike& u, std::ostream* os) { *os << u.name; }

class SolveUnlike : public ::testing::TestWithParam<Unlike> {};

TEST_P(SolveUnlike, FindsAReplay) {
  if (kSanitized) GTEST_SKIP() << "searches run in the normal build";
  SolveAndVerify(GetParam().level, "120");
}

INSTANTIATE_TEST_SUITE_P(Levels, SolveUnlike,
                         ::testing::Values(Unlike{"Leftward", kLeftward},
                                           // Two cats over two gaps: the one drag must suit both.
                                           Unlike{"TwoGaps", R"({"name": "Two Gaps", "objects": [
  {"kind": "floor", "x0": -3.2, "x1": -1.6, "top": -1.5}, {"kind": "floor", "x0": -0.2, "x1": 0.6, "top": -1.5},
  {"kind": "floor", "x0": 2.0, "x1": 3.2, "top": -1.5},
  {"kind": "cat", "x": -1.25, "y": -1.837}, {"kind": "cat", "x": 0.95, "y": -1.837},
  {"kind": "kitty", "x": -2.4, "y": -1.27, "speed": "High"},
  {"kind": "goalBox", "x": 2.6, "y": -1.5}, {"kind": "killZone", "top": -3}]})"},
                                           // A ramp up a cliff from a cat lying low.
                                           Unlike{"UpTheCliff", R"({"name": "Up the Cliff", "objects": [
  {"kind": "floor", "x0": -3.2, "x1": 0.4, "top": -2.0}, {"kind": "floor", "x0": 1.4, "x1": 3.2, "top": -1.2},
  {"kind": "cat", "x": 0.1, "y": -2.337}, {"kind": "kitty", "x": -1.0, "y": -1.77, "speed": "High"},
  {"kind": "goalBox", "x": 2.4, "y": -1.2}, {"kind": "killZone", "top": -3.5}]})"}),
                         [](const auto& c) { return std::string(c.param.name); });

// The kitten must be held back by a wall until the enemy kitten has dropped into its trap, and
// only then may the cat lie across the gap: no one drag clears it (not on a 12-pixel grid either).
TEST(Solve, FindsATwoDragClearWhereNoOneDragClears) {
  if (kSanitized) GTEST_SKIP() << "searches run in the normal build";
  const std::string out = SolveAndVerify(R"({"name": "Hold, Then Cross", "objects": [
  {"kind": "floor", "x0": 1.2, "x1": 3.2, "top": -1.5}, {"kind": "floor", "x0": -3.2, "x1": -1.7, "top": -1.9},
  {"kind": "floor", "x0": -3.2, "x1": -1.45, "top": 0.4}, {"kind": "floor", "x0": -1.7, "x1": -0.55, "top": -3.1},
  {"kind": "floor", "x0": -0.8, "x1": -0.55, "top": -2.6},
  {"kind": "cat", "x": 0.85, "y": -1.837, "faceRight": false, "maxLength": 3.0},
  {"kind": "kitty", "x": 1.8, "y": -1.27, "walkLeft": true}, {"kind": "kitty", "x": -2.5, "y": 0.63, "enemy": true},
  {"kind": "goalBox", "x": -2.2, "y": -1.9}, {"kind": "killZone", "top": -6}]})",
                                         "120");
  EXPECT_TRUE(Contains(out, " sec with 2 drags ")) << out;
}

// A stroke stays on the screen; it presses a button only when nothing else fits, and then ends
// far from it (a button clicks only when the press and the release are both on it).
TEST(Gesture, EveryStrokeStaysOnTheScreenAndClicksNoButton) {
  using ZEB::tools::OnAButton;
  int pressesOnButtons = 0, presses = 0;
  for (float x = -1200; x <= 1200; x += 150)
    for (float y = -1200; y <= 1200; y += 150) {
      const ZEB::Replay r = ZEB::tools::GestureReplay(1, {{10, {x, y}}, {100, {-x, y / 2}}});
      glm::vec2 press{};
      for (const ZEB::ReplayEvent& e : r.events) {
        const glm::vec2 p = e.event.position;
        EXPECT_TRUE(p.x >= 0 && p.x <= 540 && p.y >= 0 && p.y <= 960) << x << ", " << y;
        if (e.event.type == engine::InputEventType::PointerDown) {
          press = p;
          ++presses;
          pressesOnButtons += OnAButton(p);
        }
        if (e.event.type == engine::InputEventType::PointerUp && OnAButton(press)) {
          EXPECT_GT(glm::length(p - press), 150.f) << "press at " << press.x << ", " << press.y;
        }
      }
    }
  EXPECT_LT(pressesOnButtons * 10, presses);
}

// The solver's grid spans the animals' reach: as many pixels of finger motion per world unit as
// an animal stretches by (about 96 on the 540 x 960 screen).
class GestureScale : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ZEB::RegisterGame();
  }
};

TEST_F(GestureScale, PixelsPerWorldUnitIsWhatTheAnimalsStretchBy) {
  EXPECT_NEAR(ZEB::tools::PixelsPerWorldUnit() * ZEB::StretchAnimal::WorldUnitsPerPixel(), 1.f, 0.01f);
  EXPECT_NEAR(ZEB::tools::PixelsPerWorldUnit(), 96.f, 1.f);
}

}  // namespace

namespace {

// What is played in a level, recorded, plays back to the same outcome and clear time.
TEST(Record, ARecordedPlayReplaysAlike) {
  const std::string dir = FreshTestDir("record");
  // Two drags, the second long after the first, and a tap after the end that is not kept.
  Write(dir + "/played.json", R"({"level": 1, "events": [
    {"frame": 10, "type": "down", "x": 200, "y": 400}, {"frame": 14, "type": "move", "x": 300, "y": 398},
    {"frame": 20, "type": "up", "x": 300, "y": 398},
    {"frame": 40, "type": "down", "x": 200, "y": 400}, {"frame": 44, "type": "move", "x": 340, "y": 394},
    {"frame": 60, "type": "up", "x": 340, "y": 394},
    {"frame": 2000, "type": "down", "x": 270, "y": 400}, {"frame": 2002, "type": "up", "x": 270, "y": 400}]})");
  auto played = RunProgram(PawbridgeExe(), {"--headless", "--level", "1", "--replay", dir + "/played.json", "--record",
                                            dir + "/recorded.json", "--data-dir", FreshTestDir("a")});
  ASSERT_EQ(played.status, 0) << played.out << played.err;
  EXPECT_TRUE(Contains(played.err, "recorded 6 events of level 1 in " + dir + "/recorded.json")) << played.err;
  const std::string recorded = testing_support::ReadFileBytes(dir + "/recorded.json");
  EXPECT_TRUE(Contains(recorded, "\"screen\": [540, 960]")) << recorded;
  EXPECT_TRUE(Contains(recorded, R"({"frame": 40, "type": "down", "x": 200, "y": 400})")) << recorded;
  auto again =
      RunProgram(PawbridgeExe(), {"--headless", "--replay", dir + "/recorded.json", "--data-dir", FreshTestDir("b")});
  EXPECT_EQ(again.status, 0);
  auto lastLine = [](const std::string& out) {
    const std::string t = out.substr(0, out.find_last_not_of('\n') + 1);
    return t.substr(t.rfind('\n') + 1);
  };
  EXPECT_EQ(lastLine(again.out), lastLine(played.out));
  EXPECT_EQ(lastLine(played.out).rfind("cleared level 1 in ", 0), 0u) << played.out;

  auto noLevel = RunProgram(PawbridgeExe(), {"--headless", "--record", dir + "/x.json"});
  EXPECT_EQ(noLevel.status, 2);
  EXPECT_TRUE(Contains(noLevel.err, "--record needs the level to record (--level N)")) << noLevel.err;
}

}  // namespace
