// The measures of `pawbridge verify` that need no play: which levels share a layout, the copies
// that --ablate solves, and the tables it writes into a Markdown file.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "src/play/level/LevelFile.h"
#include "src/tools/Ablation.h"
#include "src/tools/LevelLayout.h"
#include "src/tools/LevelTable.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RunProgram.h"

using ZEB::tools::LayoutMatch;

namespace {

// Wraps a comma-separated list of objects in the smallest level document and parses it. A parse
// failure is an EXPECT, so it marks the test failed but still returns `f`; a mistyped course then
// shows up as a parse error followed by mismatches in the caller.
ZEB::LevelFile Level(const std::string& objects) {
  ZEB::LevelFile f;
  std::string error;
  EXPECT_TRUE(ZEB::LevelFile::Parse(R"({"name": "L", "objects": [)" + objects + "]}", "test", f, error)) << error;
  return f;
}

// A gap between two floors, a cat before it, a box after it.
const std::string kCourse = R"({"kind": "floor", "x0": -3.2, "x1": -0.6, "top": -1.5},
  {"kind": "floor", "x0": 1.5, "x1": 3.2, "top": -1.65},
  {"kind": "cat", "x": -0.25, "y": -1.837, "faceRight": true, "maxLength": 2.4},
  {"kind": "kitty", "x": -2.2, "y": -1.27}, {"kind": "goalBox", "x": 2.0, "y": -1.65})";

// `other` is compared with kCourse, and `name` becomes the suffix of the generated test's name.
// GoogleTest therefore needs each name to be unique and made of letters, digits or underscores.
struct LayoutCase {
  const char* name;
  std::string other;
  LayoutMatch match;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LayoutCase. Without it, a failing case would be shown as raw bytes instead of its name.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

// The instantiation prefix makes these run as `Cases/Layouts`, a suite apart from the plain
// `Layouts` test further down, so a filter on `Layouts.*` misses them.
class Layouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layouts, AreTheSameCourseOrNot) {
  EXPECT_EQ(ZEB::tools::CompareLayouts(Level(kCourse), Level(GetParam().other)), GetParam().match);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Layouts,
    ::testing::Values(
        LayoutCase{"ThePropsAndKittensAdded", kCourse + R"(, {"kind": "explodeBox", "x": 0.5, "y": -3.2},
          {"kind": "floor", "x0": -0.2, "x1": 1.2, "top": -3.2}, {"kind": "kitty", "x": -1.5, "y": -1.27, "speed": "Low"},
          {"kind": "cat", "x": 2.5, "y": -2.0, "enemy": true})",
                   LayoutMatch::Same},
        LayoutCase{"FloorsMovedALittleALongerCatAnotherBox", R"({"kind": "floor", "x0": -3.2, "x1": -0.4, "top": -1.3},
          {"kind": "floor", "x0": 1.3, "x1": 3.2, "top": -1.6}, {"kind": "cat", "x": -0.1, "y": -1.637, "maxLength": 4.2},
          {"kind": "kitty", "x": -2.2, "y": -1.07}, {"kind": "goalBox", "x": 2.6, "y": -1.6, "maxKitty": 2})",
                   LayoutMatch::Same},
        LayoutCase{"Mirrored", R"({"kind": "floor", "x0": 0.6, "x1": 3.2, "top": -1.5},
          {"kind": "floor", "x0": -3.2, "x1": -1.5, "top": -1.65},
          {"kind": "cat", "x": 0.25, "y": -1.837, "faceRight": false},
          {"kind": "kitty", "x": 2.2, "y": -1.27, "walkLeft": true}, {"kind": "goalBox", "x": -2.0, "y": -1.65})",
                   LayoutMatch::Mirrored},
        LayoutCase{"TheGapWider", R"({"kind": "floor", "x0": -3.2, "x1": -0.6, "top": -1.5},
          {"kind": "floor", "x0": 2.0, "x1": 3.2, "top": -1.65}, {"kind": "cat", "x": -0.25, "y": -1.837},
          {"kind": "kitty", "x": -2.2, "y": -1.27}, {"kind": "goalBox", "x": 2.6, "y": -1.65})",
                   LayoutMatch::None},
        LayoutCase{"TheCatTurned", R"({"kind": "floor", "x0": -3.2, "x1": -0.6, "top": -1.5},
          {"kind": "floor", "x0": 1.5, "x1": 3.2, "top": -1.65}, {"kind": "cat", "x": -0.25, "y": -1.837, "faceRight": false},
          {"kind": "kitty", "x": -2.2, "y": -1.27}, {"kind": "goalBox", "x": 2.0, "y": -1.65})",
                   LayoutMatch::None},
        LayoutCase{"TwoFloorsMore", kCourse + R"(, {"kind": "floor", "x0": -0.2, "x1": 1.2, "top": -3.2},
          {"kind": "floor", "x0": 2.6, "x1": 3.2, "top": 0.5})",
                   LayoutMatch::None},
        LayoutCase{"ASecondCat", kCourse + R"(, {"kind": "cat", "x": 1.5, "y": -1.987})", LayoutMatch::None},
        LayoutCase{"AWallAdded", kCourse + R"(, {"kind": "wall", "x": 2.9, "bottom": -1.65, "top": -0.6})",
                   LayoutMatch::None}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(Layouts, SimilarLevelsNamesEachPairOnceAndSkipsUnreadLevels) {
  const ZEB::LevelFile a = Level(kCourse), b = Level(kCourse),
                       c = Level(R"({"kind": "floor", "x0": -3, "x1": 3, "top": -2},
    {"kind": "kitty", "x": 0, "y": -1.77}, {"kind": "goalBox", "x": 2, "y": -2})");
  // The indices returned count the null entry too: `a` is 0, the unread level 1, `c` 2 and `b` 3,
  // hence the pair (0, 3). Dropping nulls before numbering would shift `b` to 2 and name the wrong
  // level.
  const auto pairs = ZEB::tools::SimilarLevels({&a, nullptr, &c, &b});
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0].first, 0u);
  EXPECT_EQ(pairs[0].second, 3u);
}

// Each kind of prop, speed and enemy gives one copy that lacks it; the rest of the level stays.
TEST(Ablation, OneCopyForEachKindOfPropTheLevelHolds) {
  // The checks below use positions in this list of ten: the Low kittens are 3 and 4, the explode
  // box 6, the flip box 7. The star yields no copy of its own.
  const std::string level = R"({"name": "All", "world": 1, "objects": [
    {"kind": "floor", "x0": -3, "x1": 3, "top": -2},
    {"kind": "cat", "x": -1, "y": -2.337}, {"kind": "cat", "x": 1, "y": -2.337, "enemy": true},
    {"kind": "kitty", "x": -2, "y": -1.77, "speed": "Low"}, {"kind": "kitty", "x": -2.5, "y": -1.77, "speed": "Low"},
    {"kind": "kitty", "x": 2, "y": -1.77, "enemy": true},
    {"kind": "explodeBox", "x": 0, "y": -2}, {"kind": "flipBox", "x": 2.5, "y": -2, "walkLeft": true, "noJump": true},
    {"kind": "star", "x": 0, "y": 0}, {"kind": "goalBox", "x": 2.8, "y": -2}]})";
  std::vector<ZEB::tools::AblatedCopy> copies;
  std::string error;
  ASSERT_TRUE(ZEB::tools::AblatedCopies(level, copies, error)) << error;
  std::vector<std::string> what;
  for (const auto& c : copies) what.push_back(c.what);
  // The order matters as well as the names, because the checks below pick copies by index.
  EXPECT_EQ(what, (std::vector<std::string>{"the explode boxes", "the flip boxes", "the flip boxes without a hop",
                                            "the Low kittens", "the enemy cats", "the enemy kittens"}));
  // Returns the array by value, as the parsed document it belongs to is gone once the call ends.
  auto objects = [&](std::size_t i) { return nlohmann::json::parse(copies[i].text)["objects"]; };
  EXPECT_EQ(objects(0).size(), 9u);  // one object fewer: the explode box
  // This copy keeps the flip box and loses just its `noJump`, so no object is removed and the box
  // is still at 7.
  EXPECT_FALSE(objects(2)[7].contains("noJump"));
  // One copy resets both Low kittens together, rather than one copy for each kitten.
  EXPECT_FALSE(objects(3)[3].contains("speed"));
  EXPECT_FALSE(objects(3)[4].contains("speed"));
  EXPECT_EQ(objects(4).size(), 9u);
  EXPECT_EQ(nlohmann::json::parse(copies[5].text)["world"], 1);
  // Every copy is still a level the game reads.
  for (const auto& c : copies) {
    ZEB::LevelFile f;
    EXPECT_TRUE(ZEB::LevelFile::Parse(c.text, c.what, f, error)) << error;
  }
  // Valid JSON, but an array where a level is an object, so the refusal has to come from the shape
  // and not from the parser.
  EXPECT_FALSE(ZEB::tools::AblatedCopies("[1, 2]", copies, error));
  EXPECT_NE(error.find("not a level"), std::string::npos) << error;
}

TEST(Ablation, APropChangesSomethingWhenTheShareOrTheBestDragMoves) {
  using ZEB::tools::ChangesNothing;
  using ZEB::tools::SolveFigures;
  auto figures = [](double share, glm::vec2 drag) {
    SolveFigures f;
    f.found = true;
    f.share = share;
    f.drags = {{10, drag}};
    return f;
  };
  const SolveFigures level = figures(20.0, {192, 0});
  // The share moves by 0.5 and the drag by 8 pixels on each axis, within the 16 passed in, so this
  // counts as no change.
  EXPECT_TRUE(ChangesNothing(level, figures(20.5, {200, 8}), 16));
  // The drag is identical here; two points of share are enough on their own.
  EXPECT_FALSE(ChangesNothing(level, figures(22.0, {192, 0}), 16));
  EXPECT_FALSE(ChangesNothing(level, SolveFigures{}, 16));
  EXPECT_FALSE(ChangesNothing(SolveFigures{}, SolveFigures{}, 16));  // neither solved: nothing known
  // Another best drag: the same only when each best drag clears the other level too.
  EXPECT_FALSE(ChangesNothing(level, figures(20.0, {240, 0}), 16));
  // The drag is 48 pixels away (240 against 192), beyond the 16, so the callback decides. With no
  // callback, as in the check above, a distant drag counts as a change.
  EXPECT_FALSE(ChangesNothing(level, figures(20.0, {240, 0}), 16, [] { return false; }));
  EXPECT_TRUE(ChangesNothing(level, figures(20.0, {240, 0}), 16, [] { return true; }));
}

TEST(MarkdownTables, GoBetweenTheMarkersAndLeaveTheRestOfTheFile) {
  const std::string path = testing_support::FreshTestDir("markdown") + "/levels.md";
  // The temporary stream closes at the end of the statement, which puts the text on disk before
  // WriteMarkdownInto opens the file. A named stream would have to be closed first.
  std::ofstream(path) << "# Levels\n\nprose before\n";
  std::string error;
  ASSERT_TRUE(ZEB::tools::WriteMarkdownInto(path, "| first |\n", error)) << error;
  std::ofstream(path, std::ios::app) << "\nprose after\n";
  // The first write found no markers and added them at the end; this one must replace what lies
  // between them and keep the prose appended since.
  ASSERT_TRUE(ZEB::tools::WriteMarkdownInto(path, "| second |\n", error)) << error;
  const std::string text = testing_support::ReadFileBytes(path);
  EXPECT_EQ(text, std::string("# Levels\n\nprose before\n\n") + ZEB::tools::kMarkdownBegin + "\n| second |\n" +
                      ZEB::tools::kMarkdownEnd + "\n\nprose after\n");
  // The folders in this path do not exist, and the write is expected to fail rather than create
  // them.
  EXPECT_FALSE(
      ZEB::tools::WriteMarkdownInto(testing_support::FreshTestDir("markdown") + "/no/such/levels.md", "x", error));
  EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;
}

TEST(MarkdownTables, SummariseEachWorldAndListTheLevelsOfEachMechanic) {
  std::vector<ZEB::tools::LevelRow> rows(3);
  for (int i = 0; i < 3; ++i) {
    rows[i].number = i + 1;
    rows[i].title = "L" + std::to_string(i + 1);
    rows[i].world = 0;
    rows[i].drags = 1;
    rows[i].rated = true;
    // Gives shares of 30, 20 and 10 percent, so the last level has the lowest.
    rows[i].share = 30.0 - 10 * i;
    rows[i].window = 16;
  }
  rows[1].mechanics = {"stars"};
  rows[2].mechanics = {"stars", "enemy cat"};
  // A level without a window prints `none` in its own row and is left out of its world's figure,
  // which stays 16 from the other two.
  rows[2].window.reset();
  const std::string md = ZEB::tools::MarkdownTables(rows, true, 16);
  // The range 1–3 is written with an en dash, so a plain hyphen here would not match. The last
  // column names the level with the lowest share, level 3 at 10.0 %.
  EXPECT_NE(md.find("| Meadow | 1–3 | 20.0 % | 16 | 30.0 % | 10.0 % | 3 (10.0 %) |"), std::string::npos) << md;
  EXPECT_NE(md.find("| 3 | Meadow | L3 |  | stars, enemy cat | 1 | - | 10.0 % | none |"), std::string::npos) << md;
  // Level 3 has two mechanics and is listed under both; level 1 has none and appears under
  // neither.
  EXPECT_NE(md.find("| stars | 2, 3 |\n| enemy cat | 3 |"), std::string::npos) << md;
}

}  // namespace
