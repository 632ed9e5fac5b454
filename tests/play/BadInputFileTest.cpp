// Level and replay files that are broken on purpose: every one is refused with one message
// naming the file, the object or event, the field and what it may hold.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "src/play/level/LevelFile.h"
#include "src/play/replay/Replay.h"
#include "tests/support/EngineFixture.h"

namespace {

// Feeds broken text and unsuitable files to the level and replay loaders and compares whole error
// messages, so a change of wording has to be made here too. Small helpers build level text from
// object strings and check a refusal in one place. This kitten usually comes first, because a
// level needs at least one, which makes the object under test number 2. Values right on a limit
// are parsed as well, to show that the limits themselves are allowed.
const std::string kKitty = R"({"kind": "kitty", "x": 0, "y": 0})";

// The objects are pasted in as they are, so callers write the commas between them and can pass
// broken JSON on purpose.
std::string Level(const std::string& objects) { return R"({"name": "L", "objects": [)" + objects + "]}"; }

// Puts a comma before each copy but the first: three copies of s give "s, s, s", and n of 0 gives
// an empty string.
std::string Repeat(const std::string& object, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += (i ? ", " : "") + object;
  return out;
}

// Expects the exact message, not just a refusal. The failure output is cut to 200 characters
// because some texts hold hundreds of objects. In most cases a valid kitten stands before the
// fault, so a parser that filled the level as it read would leave that kitten behind and fail the
// last check.
void ExpectLevelRefused(const std::string& text, const std::string& message) {
  ZEB::LevelFile level;
  std::string error;
  EXPECT_FALSE(ZEB::LevelFile::Parse(text, "L.json", level, error)) << text.substr(0, 200);
  EXPECT_EQ(error, message);
  EXPECT_TRUE(level.kitties.empty()) << "a refused file leaves nothing half read";
}

TEST(LevelFileRangesTest, NumbersOutsideTheirRangeAreRefusedNamingTheRange) {
  // Several values, such as 1e39 and -3.5e38, exceed the largest float, about 3.4e38, so the range
  // has to be checked before they are narrowed. Others are just past the edge, such as -101 and a
  // maxKitty of 4. When both ends of a floor are out of range, x0 is the one named. A maxLength
  // equal to minLength is refused too: it must be strictly greater.
  const std::pair<std::string, std::string> cases[] = {
      {R"({"kind": "cat", "x": 0, "y": 1e39})",
       "L.json: object 2 (cat): field 'y': expected a number from -100 to 100"},
      {R"({"kind": "cat", "x": -3.5e38, "y": 0})",
       "L.json: object 2 (cat): field 'x': expected a number from -100 to 100"},
      {R"({"kind": "floor", "x0": -1e30, "x1": 1e30, "top": 0})",
       "L.json: object 2 (floor): field 'x0': expected a number from -100 to 100"},
      {R"({"kind": "floor", "x0": 0, "x1": 1, "top": 0, "thickness": 0})",
       "L.json: object 2 (floor): field 'thickness': expected a number from 0.05 to 10"},
      {R"({"kind": "killZone", "top": 1e38})",
       "L.json: object 2 (killZone): field 'top': expected a number from -100 to 100"},
      {R"({"kind": "cat", "x": 0, "y": 0, "minLength": 1e-45})",
       "L.json: object 2 (cat): field 'minLength': expected a number from 0.3 to 20"},
      {R"({"kind": "cat", "x": 0, "y": 0, "maxLength": 1e30})",
       "L.json: object 2 (cat): field 'maxLength': expected a number from 0.3 to 20"},
      {R"({"kind": "cat", "x": 0, "y": 0, "minLength": 2, "maxLength": 2})",
       "L.json: object 2 (cat): field 'maxLength': expected a number above minLength"},
      {R"({"kind": "star", "x": 1e18, "y": 0})",
       "L.json: object 2 (star): field 'x': expected a number from -100 to 100"},
      {R"({"kind": "camera", "x": 0, "y": -101})",
       "L.json: object 2 (camera): field 'y': expected a number from -100 to 100"},
      {R"({"kind": "goalBox", "x": 0, "y": 0, "maxKitty": 4})",
       "L.json: object 2 (goalBox): field 'maxKitty': expected a whole number from 0 to 3"},
  };
  // Objects are counted from 1 in the messages, so the one after the kitten is object 2.
  for (const auto& [object, message] : cases) ExpectLevelRefused(Level(kKitty + ", " + object), message);
}

TEST(LevelFileRangesTest, TheEdgesOfEveryRangeAreAccepted) {
  ZEB::LevelFile level;
  std::string error;
  // The values sit on the limits, which are inclusive. 0.3 is the delicate one: as a float it is
  // slightly above 0.3, so a limit kept as a float would refuse the 0.3 read as a double.
  EXPECT_TRUE(ZEB::LevelFile::Parse(Level(R"({"kind": "kitty", "x": -100, "y": 100},
      {"kind": "floor", "x0": -100, "x1": 100, "top": -100, "thickness": 10},
      {"kind": "cat", "x": 100, "y": -100, "minLength": 0.3, "maxLength": 20},
      {"kind": "killZone", "top": -100})"),
                                    "L.json", level, error))
      << error;
}

TEST(LevelFileRangesTest, NumbersBeyondADoubleAndRepeatedKeysAreRefused) {
  // 1e400 is more than a double can hold (about 1.8e308), so it already fails as JSON and the
  // message names no object.
  ExpectLevelRefused(Level(R"({"kind": "kitty", "x": 1e400, "y": 0})"),
                     "L.json: bad JSON: number overflow parsing '1e400'");
  // JSON readers often keep one of two equal keys without a word, which would hide a slip in the
  // file. The place is given as a path counted from 0, so the first object is objects[0] here.
  ExpectLevelRefused(Level(R"({"kind": "kitty", "x": 0, "x": 1, "y": 0})"),
                     "L.json: field 'x': given twice in the object at objects[0]");
  ExpectLevelRefused(R"({"name": "L", "name": "M", "objects": [{"kind": "kitty", "x": 0, "y": 0}]})",
                     "L.json: field 'name': given twice in the top-level object");
  // The brackets are balanced, so this is well-formed JSON and only its depth of more than 64 gets
  // it refused.
  ExpectLevelRefused(Level(kKitty + ", " + std::string(200, '[') + std::string(200, ']')),
                     "L.json: objects and lists nest deeper than 64");
}

TEST(LevelFileCapsTest, AFileOverACapIsRefusedAndOneAtEveryCapIsRead) {
  const std::string floor = R"({"kind": "floor", "x0": 0, "x1": 1, "top": 0})";
  const std::string goal = R"({"kind": "goalBox", "x": 0, "y": 0})";
  const std::string star = R"({"kind": "star", "x": 0, "y": 0})";
  const std::string cat = R"({"kind": "cat", "x": 0, "y": 0})";
  // The kitten and 400 floors make 401 objects, one over the total.
  ExpectLevelRefused(Level(kKitty + ", " + Repeat(floor, 400)),
                     "L.json: field 'objects': a level has at most 400 objects");
  // The object named is the first one over the cap: after one kitten, the 21st box is object 22.
  // In the same way the 41st star is object 42 and the 9th cat is object 10.
  ExpectLevelRefused(Level(kKitty + ", " + Repeat(goal, 21)),
                     "L.json: object 22 (goalBox): field 'kind': a level has at most 20 objects of kind goalBox");
  ExpectLevelRefused(Level(kKitty + ", " + Repeat(star, 41)),
                     "L.json: object 42 (star): field 'kind': a level has at most 40 objects of kind star");
  ExpectLevelRefused(Level(kKitty + ", " + Repeat(cat, 9)),
                     "L.json: object 10 (cat): field 'kind': a level has at most 8 objects of kind cat");
  ExpectLevelRefused(Level(kKitty + R"(, {"kind": "camera", "x": 0, "y": 0}, {"kind": "camera", "x": 0, "y": 0})"),
                     "L.json: object 3 (camera): field 'kind': a level has at most one camera");

  ZEB::LevelFile level;
  std::string error;
  // The counts come from MaxCount, so this text follows the caps if they change. Their sum must
  // also stay within the total of 400 objects, or the file would be refused for that.
  const std::string full =
      Level(Repeat(kKitty, ZEB::LevelFile::MaxCount("kitty")) + ", " + Repeat(cat, ZEB::LevelFile::MaxCount("cat")) +
            ", " + Repeat(goal, ZEB::LevelFile::MaxCount("goalBox")) + ", " +
            Repeat(star, ZEB::LevelFile::MaxCount("star")) + ", " + Repeat(floor, ZEB::LevelFile::MaxCount("floor")));
  ASSERT_TRUE(ZEB::LevelFile::Parse(full, "L.json", level, error)) << error;
  EXPECT_EQ(level.goalBoxes.size(), 20u);
}

class DataFileTest : public ::testing::Test {
 protected:
  // GoogleTest makes a new fixture object for each test, so each one starts with a directory of
  // its own making.
  std::string dir = testing_support::FreshTestDir("files");
  // The stream is a temporary that closes at the end of its statement, so the text is on file
  // before the path is returned. An existing file is replaced, which the rereading test needs.
  std::string Write(const std::string& name, const std::string& text) {
    std::string path = dir + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
};

TEST_F(DataFileTest, OnlyRegularFilesUnderTheLimitAreRead) {
  const std::string fifo = dir + "/fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // One byte over the limit. The content is no JSON either, but the expected message shows that
  // the size is judged first.
  const std::string big = Write("big.json", std::string(ZEB::LevelFile::kMaxFileBytes + 1, ' '));
  // The devices would supply bytes without end, and opening a pipe that has no writer normally
  // blocks, so the kind of file has to be checked before any reading. The directory and the absent
  // file are the plainer failures.
  const std::pair<std::string, std::string> cases[] = {
      {"/dev/zero", "/dev/zero: not a regular file"},
      {"/dev/urandom", "/dev/urandom: not a regular file"},
      {fifo, fifo + ": not a regular file"},  // no writer: returns at once
      {dir, dir + ": not a regular file"},
      {big, big + ": the file is larger than 1048576 bytes"},
      {dir + "/none.json", dir + "/none.json: cannot open the file: No such file or directory"},
  };
  for (const auto& [path, message] : cases) {
    ZEB::LevelFile level;
    std::string error;
    EXPECT_FALSE(ZEB::LevelFile::LoadFile(path, path, level, error));
    EXPECT_EQ(error, message);
    ZEB::Replay replay;
    EXPECT_FALSE(ZEB::Replay::LoadFile(path, replay, error));
    // The size in that message is the level loader's limit. For a replay only the refusal of the
    // big file is checked, not its wording.
    if (path != big) {
      EXPECT_EQ(error, message);
    }
  }
}

// A level file read again gives what it holds now: changed, broken, or as it first was.
TEST_F(DataFileTest, ALevelFileReadAgainGivesWhatItHoldsNow) {
  const auto kitties = [](int n) {
    std::string objects;
    for (int i = 0; i < n; ++i) objects += std::string(i ? ", " : "") + R"({"kind": "kitty", "x": 0, "y": 0})";
    return R"({"name": "L", "objects": [)" + objects + "]}";
  };
  const std::string path = Write("Level0001.json", kitties(1));
  // The order matters: the same text twice, then a change, a broken text, and the first text
  // again. A count of -1 marks text that must be refused. The writes follow each other quickly, so
  // a loader that kept old results by file time alone could return a stale level.
  const std::pair<std::string, int> cases[] = {
      {kitties(1), 1}, {kitties(1), 1}, {kitties(2), 2}, {"{\"name\": ", -1}, {kitties(1), 1}};
  for (const auto& [text, count] : cases) {
    Write("Level0001.json", text);
    ZEB::LevelFile level;
    std::string error;
    EXPECT_EQ(ZEB::LevelFile::LoadFile(path, path, level, error), count >= 0) << text;
    // A refused file must leave no kittens, so -1 becomes an expected count of 0.
    EXPECT_EQ(static_cast<int>(level.kitties.size()), std::max(count, 0)) << text;
    EXPECT_EQ(error.empty(), count >= 0) << error;
  }
}

TEST(ReplayFileRangesTest, PositionsScreenAndKeysAreChecked) {
  // Positions may lie up to half a screen outside it. Without a screen field the width is 540,
  // which gives -270 to 810; a screen of 100 by 200 allows y from -100 to 300, so 301 is one too
  // many. A screen field that is present must be valid: null is refused and doesn't mean the
  // default.
  const std::pair<std::string, std::string> cases[] = {
      {R"({"level": 1, "events": [{"frame": 1, "type": "down", "x": 2e38, "y": 0}]})",
       "R.json: event 1: field 'x': expected a number of screen pixels from -270 to 810"},
      {R"({"level": 1, "screen": [100, 200], "events": [{"frame": 1, "type": "move", "x": 0, "y": 301}]})",
       "R.json: event 1: field 'y': expected a number of screen pixels from -100 to 300"},
      {R"({"level": 1, "screen": "banana", "events": []})",
       "R.json: field 'screen': expected [width, height], two whole numbers of pixels from 1 to 16384"},
      {R"({"level": 1, "screen": null, "events": []})",
       "R.json: field 'screen': expected [width, height], two whole numbers of pixels from 1 to 16384"},
      {R"({"level": 1, "screen": [540, 0], "events": []})",
       "R.json: field 'screen': expected [width, height], two whole numbers of pixels from 1 to 16384"},
      {R"({"level": 1, "events": [{"frame": 1, "type": "keyDown", "key": "N", "x": 3}]})",
       "R.json: event 1: field 'x': key events have no position"},
      {R"({"level": 1, "events": [{"frame": 1, "type": "up", "x": 1e400, "y": 0}]})",
       "R.json: bad JSON: number overflow parsing '1e400'"},
      {R"({"level": 1, "level": 2, "events": []})", "R.json: field 'level': given twice in the top-level object"},
      {R"({"level": 1, "events": [{"frame": 1e3, "type": "up", "x": 0, "y": 0}]})",
       "R.json: event 1: field 'frame': expected a whole number from 0 to 10000000"},
  };
  // The frame written as 1e3 equals 1000 and is in range, yet it is refused because it isn't
  // written as a whole number.
  for (const auto& [text, message] : cases) {
    ZEB::Replay replay;
    std::string error;
    EXPECT_FALSE(ZEB::Replay::Parse(text, "R.json", replay, error)) << text;
    EXPECT_EQ(error, message);
  }
  // Both coordinates are exactly on the limit: -270 is half the width to the left, and 1440 is 960
  // plus half of 960.
  ZEB::Replay replay;
  std::string error;
  EXPECT_TRUE(ZEB::Replay::Parse(
      R"({"level": 1, "screen": [540, 960], "events": [{"frame": 1, "type": "down", "x": -270, "y": 1440}]})", "R.json",
      replay, error))
      << error;
  // Frame 0 and two events on one frame are in frame order.
  EXPECT_TRUE(ZEB::Replay::Parse(R"({"level": 1, "events": [{"frame": 0, "type": "down", "x": 0, "y": 0},
      {"frame": 3, "type": "move", "x": 5, "y": 0}, {"frame": 3, "type": "up", "x": 5, "y": 0}]})",
                                 "R.json", replay, error))
      << error;
}

}  // namespace
