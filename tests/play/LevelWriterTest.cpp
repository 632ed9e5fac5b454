// Writing level files: every shipped level reads back as it was written, the text keeps the
// format's order without the defaults, and a save replaces the file whole or not at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Resources.h"
#include "src/play/level/LevelFile.h"
#include "tests/support/EngineFixture.h"

namespace {

// Checks the round trip twice over: comparing the structs catches a field that the writer drops or
// the parser misreads, and comparing the second text with the first catches output that shifts
// from one save to the next.
TEST(LevelWriterTest, EveryShippedLevelReadsBackAsWritten) {
  const std::vector<std::string> levels = engine::Resources::ListFolder("levels");
  // With an empty list the loop below would run zero times and the test would pass without
  // checking a level.
  ASSERT_FALSE(levels.empty());
  for (const std::string& name : levels) {
    SCOPED_TRACE(name);
    ZEB::LevelFile level, again;
    std::string error;
    ASSERT_TRUE(ZEB::LevelFile::Load(name, level, error)) << error;
    const std::string text = level.ToJson();
    ASSERT_TRUE(ZEB::LevelFile::Parse(text, name, again, error)) << error << "\n" << text;
    EXPECT_TRUE(again == level) << text;
    EXPECT_EQ(again.ToJson(), text);
  }
}

// The input is shuffled on purpose, both the objects and the keys within them, so the expected
// order can only come from the writer.
TEST(LevelWriterTest, TheTextKeepsTheFormatsOrderAndLeavesDefaultsOut) {
  ZEB::LevelFile level;
  std::string error;
  ASSERT_TRUE(ZEB::LevelFile::Parse(R"({"objects": [
      {"kind": "camera", "y": 0.5, "x": 0},
      {"kind": "kitty", "speed": "Normal", "y": -0.77, "x": -2, "walkLeft": true},
      {"kind": "wall", "x": 1, "bottom": -1, "top": 0.2, "width": 0.4},
      {"kind": "ramp", "x0": -1, "y0": -1, "x1": 0.5, "y1": -0.25, "thickness": 0.3},
      {"kind": "floor", "x0": -3.2, "x1": -0.9, "top": -1.1, "thickness": 0.5},
      {"kind": "tutorialHand", "x": 0, "y": -3, "toX": 1.5, "toY": -2.5}],
    "comment": "free \"text\"", "world": 2, "name": "Order"})",
                                    "L.json", level, error))
      << error;
  // The floor's thickness 0.5, the wall's width 0.4 and the kitty's speed Normal equal the
  // defaults and drop out, while the ramp's thickness 0.3 stays. The kill zone is written at -6
  // although the input names none.
  EXPECT_EQ(level.ToJson(), R"({
  "name": "Order",
  "world": 2,
  "comment": "free \"text\"",
  "objects": [
    {"kind": "floor", "x0": -3.2, "x1": -0.9, "top": -1.1},
    {"kind": "ramp", "x0": -1, "y0": -1, "x1": 0.5, "y1": -0.25, "thickness": 0.3},
    {"kind": "wall", "x": 1, "bottom": -1, "top": 0.2},
    {"kind": "kitty", "x": -2, "y": -0.77, "walkLeft": true},
    {"kind": "killZone", "top": -6},
    {"kind": "tutorialHand", "x": 0, "y": -3, "toX": 1.5, "toY": -2.5},
    {"kind": "camera", "x": 0, "y": 0.5}
  ]
}
)");
}

TEST(LevelWriterTest, ASaveReplacesTheFileWholeOrLeavesItAsItWas) {
  const std::string dir = testing_support::FreshTestDir("levels");
  ZEB::LevelFile level;
  level.name = "Saved";
  // A level without a kitty is refused on reading, so one default kitty is needed for the load
  // below.
  level.kitties.push_back({});
  level.ramps.push_back({-1, -1, 1, 0, 0.5f});
  std::string error;
  const std::string path = dir + "/Level0001.json";
  // The temporary stream closes at the end of this statement, so the old text is on disk before
  // the save replaces it.
  std::ofstream(path) << "old";
  ASSERT_TRUE(level.Save(path, error)) << error;
  ZEB::LevelFile read;
  ASSERT_TRUE(ZEB::LevelFile::LoadFile(path, path, read, error)) << error;
  EXPECT_TRUE(read == level);

  // A folder in the way, or no folder at all: refused by name, nothing left behind.
  std::filesystem::create_directory(dir + "/Level0002.json");
  // The endings are the system's own error texts, here in their Linux wording.
  const std::pair<std::string, std::string> refused[] = {
      {dir + "/Level0002.json", "cannot write " + dir + "/Level0002.json: Is a directory"},
      {dir + "/none/Level0001.json", "cannot write " + dir + "/none/Level0001.json: No such file or directory"},
  };
  // Both rounds share one error string, so the second match also shows that a failed save
  // overwrites the earlier message.
  for (const auto& [target, message] : refused) {
    EXPECT_FALSE(level.Save(target, error));
    EXPECT_EQ(error, message);
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir + "/Level0002.json"));
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(dir)) files.push_back(e.path().filename().string());
  // Directory iteration has no set order, so the names are sorted before comparing.
  std::sort(files.begin(), files.end());
  // A leftover temporary file or a newly made "none" folder would show up here as an extra name.
  EXPECT_EQ(files, (std::vector<std::string>{"Level0001.json", "Level0002.json"}));
}

}  // namespace
