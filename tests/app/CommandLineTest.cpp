/*
 * Checks the command line parser directly, without starting the program. A table of argument lists
 * runs through one parameterised test, which compares the parser's verdict and looks for the
 * telling words in its one-line error. A separate test reads the parsed values back, including the
 * arguments handed on to the events command.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "app/CommandLine.h"

namespace {

struct Case {
  std::vector<std::string> args;
  bool ok;
  // Looked for anywhere in the error, so a case needs only the words that identify its fault.
  std::string errorPart;
};

// Test names show the arguments, not the bytes of the case.
void PrintTo(const Case& c, std::ostream* os) {
  // GoogleTest finds this function through the type of its argument and uses it instead of a byte
  // dump of the struct.
  for (const auto& a : c.args) *os << a << ' ';
}

class CommandLineCases : public ::testing::TestWithParam<Case> {};

// The error must hold no newline, since the program prints it as a single line.
TEST_P(CommandLineCases, AcceptsOrRefusesWithOneLine) {
  app::Options o;
  std::string error;
  EXPECT_EQ(app::ParseCommandLine(GetParam().args, o, error), GetParam().ok);
  EXPECT_NE(error.find(GetParam().errorPart), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

// Several rows sit at a limit: a screenshot is refused with 0 frames and accepted with 1, level 0
// is below the first level, and 99999 is over the window limit of 8192. Others give an option to a
// command it does not belong to.
INSTANTIATE_TEST_SUITE_P(
    Options, CommandLineCases,
    ::testing::Values(
        Case{{"--headless", "--frames", "10", "--seed", "7", "--level", "3"}, true, ""},
        Case{{"--scene", "StageSelect", "--data-dir", "/tmp/x"}, true, ""},
        Case{{"--bogus"}, false, "unknown option '--bogus'"}, Case{{"--frames"}, false, "--frames needs a value"},
        Case{{"--frames", "-3"}, false, "whole number"}, Case{{"--frames", "12abc"}, false, "'12abc'"},
        Case{{"--level", "0"}, false, "from 1"}, Case{{"--seed", "x"}, false, "--seed"},
        Case{{"--data-dir", ""}, false, "needs a directory"},
        Case{{"--scene", ""}, false, "--scene needs a scene name"},
        Case{{"--screenshot", ""}, false, "--screenshot needs a file name"},
        Case{{"--replay", ""}, false, "--replay needs a file name"},
        Case{{"--frames", "0", "--screenshot", "f.png"}, false, "needs at least one frame"},
        Case{{"--frames", "1", "--screenshot", "f.png"}, true, ""}, Case{{"--window", "900x600"}, true, ""},
        Case{{"--window", "900"}, false, "WIDTHxHEIGHT"}, Case{{"--window", "0x600"}, false, "'0x600'"},
        Case{{"--window", "900x99999"}, false, "to 8192"}, Case{{"--window", "x600"}, false, "'x600'"},
        Case{{"--trace-scenes", "--frames", "60"}, true, ""},
        Case{{"--trace-scenes", "--level", "1", "--replay", "r.json"}, false, "not a --replay"},
        Case{{"verify", "--rate", "--ablate", "--similar", "--grid", "24", "--markdown", "d.md"}, true, ""},
        Case{{"solve", "l.json", "--grid", "16"}, true, ""},
        Case{{"--grid", "16"}, false, "--grid belongs to pawbridge solve or verify"},
        Case{{"solve", "l.json", "--plays", "4000", "--progress"}, true, ""},
        Case{{"solve", "l.json", "--plays", "0"}, false, "--plays needs a number of gestures from 1, not '0'"},
        Case{{"verify", "--plays", "10"}, false, "--plays belongs to pawbridge solve"},
        Case{{"--progress"}, false, "--progress belongs to pawbridge solve"},
        Case{{"solve", "l.json", "--ablate"}, false, "--ablate belongs to pawbridge verify"},
        Case{{"--similar"}, false, "--similar belongs to pawbridge verify"},
        Case{{"verify", "--markdown", ""}, false, "--markdown needs a file"}));

TEST(CommandLine, ValuesAndTheEventsCommand) {
  app::Options o;
  std::string error;
  // The assertion stops the test when parsing fails, so the optional values below are not
  // dereferenced while empty.
  ASSERT_TRUE(app::ParseCommandLine({"--headless", "--frames", "5", "--seed", "9", "--level", "2"}, o, error));
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(*o.frames, 5);
  EXPECT_EQ(*o.seed, 9u);
  EXPECT_EQ(o.level, 2);
  ASSERT_TRUE(app::ParseCommandLine({"--window", "1280x720"}, o, error));
  EXPECT_EQ(o.width, 1280);
  EXPECT_EQ(o.height, 720);

  // Starts from new options, so nothing parsed above can satisfy these checks.
  app::Options e;
  ASSERT_TRUE(app::ParseCommandLine({"--data-dir", "/tmp/d", "events", "--json"}, e, error));
  EXPECT_TRUE(e.eventsCommand);
  EXPECT_EQ(e.dataDir, "/tmp/d");
  // --data-dir, given before the command, is parsed as usual, while --json after it is passed on
  // as it stands.
  EXPECT_EQ(e.eventsArgs, std::vector<std::string>{"--json"});
}

}  // namespace
