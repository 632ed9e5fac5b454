/*
 * Runs the framework's logger, the game's logger and the assertion helpers, then reads back what
 * they produced. Most checks look at the last entry in the engine's log, and some read
 * DebugLog.txt in the persistent data directory. Each logger has a static switch shared by all
 * tests, so the fixture turns both on before and after each one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/framework/log/Assert.h"
#include "src/framework/log/EX_Log.h"
#include "src/framework/log/SDebug.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using KW::SDebug;
using KW::SLog;

namespace {

class LoggingTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SDebug::isLogEnabled = true;
    ZEB::EX_Log::isLogEnabled = true;
  }
  void TearDown() override {
    SDebug::isLogEnabled = true;
    ZEB::EX_Log::isLogEnabled = true;
    EngineTest::TearDown();
  }
  // An empty log gives an empty string, because back() must not be called on an empty list.
  std::string Last() { return Log::Entries().empty() ? "" : Log::Entries().back().text; }
  // A file that does not exist also reads as empty text.
  std::string FileText() {
    std::ifstream in(Application::persistentDataPath() + "/DebugLog.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
};

TEST_F(LoggingTest, LineFormatWithAndWithoutSubType) {
  SDebug::Error(SLog::Audio, "missing clip");
  EXPECT_EQ(Last(), "[Mirafu][Audio] missing clip");
  SDebug::Error(SLog::Audio, "missing clip", "Title");
  EXPECT_EQ(Last(), "[Mirafu][Audio][Title] missing clip");
  // The cast gives the null pointer a type, which a bare nullptr lacks.
  SDebug::Info(SLog::Check, static_cast<GameObject*>(nullptr));
  EXPECT_EQ(Last(), "[Mirafu][Check] (t)null");
  ZEB::EX_Log::Warning(ZEB::Log::Check, 42);
  EXPECT_EQ(Last(), "[Mirafu][Check] 42");
  EXPECT_EQ(Log::Entries().back().level, LogLevel::Warning);
}

TEST_F(LoggingTest, GateStopsInfoAndFileButNotError) {
  SDebug::isLogEnabled = false;
  SDebug::Info(SLog::System, "quiet");
  SDebug::Warning(SLog::System, "quiet too");
  EXPECT_TRUE(Log::Entries().empty());
  // Checked before anything else is logged: the closed switch must keep even the file from being
  // made.
  EXPECT_FALSE(std::filesystem::exists(Application::persistentDataPath() + "/DebugLog.txt"));
  SDebug::Error(SLog::System, "loud");
  SDebug::ForceInfo(SLog::System, "forced");
  // Error and ForceInfo pass the closed switch, which makes two entries.
  EXPECT_EQ(Log::Entries().size(), 2u);

  SDebug::isLogEnabled = true;
  SDebug::Info(SLog::System, "to file");
  const std::string file = FileText();
  // A line in the file has a further bracketed part in front of the usual prefix. The search
  // starts at its closing bracket and so leaves its content open.
  EXPECT_NE(file.find("][Mirafu][System] to file\n"), std::string::npos);
  EXPECT_EQ(file.front(), '[');
  // The game's logger has its own switch.
  SDebug::isLogEnabled = false;
  ZEB::EX_Log::Info(ZEB::Log::Check, "game");
  EXPECT_EQ(Last(), "[Mirafu][Check] game");
}

TEST_F(LoggingTest, ProfileRowsAndTitles) {
  SDebug::profile.clear();
  // Cells are right-aligned to six characters and numbers with a fraction get two decimals: 1.5
  // becomes "  1.50" and "abc" becomes "   abc". A longer text such as "eightchr" is kept whole,
  // and an empty name leaves out its bracket.
  SDebug::Profile(SLog::Check, "Jump", 1.5, std::string("abc"));
  EXPECT_EQ(Last(), "[Mirafu][Check][Profile][Jump]|  1.50|   abc|");
  SDebug::Profile(SLog::Check, "", 3.14159f, 42, std::string("eightchr"));
  EXPECT_EQ(Last(), "[Mirafu][Check][Profile]|  3.14|    42|eightchr|");
  SDebug::ProfileTitle(SLog::Check, "Jump", {"a", "b"});
  EXPECT_EQ(Last(), "[Mirafu][Check][Profile][Jump]|a|b|");
  const auto before = Log::Entries().size();
  // A title is written once per name, so this second call adds nothing although its columns
  // differ.
  SDebug::ProfileTitle(SLog::Check, "Jump", {"c"});
  EXPECT_EQ(Log::Entries().size(), before);
  struct Walker {};
  SDebug::CProfile<Walker>(2);
  EXPECT_EQ(Last(), "[Mirafu][Check][Profile][Walker]|     2|");
}

TEST_F(LoggingTest, AssertionsReportAndContinue) {
  // Reports and returns, so the lines after it still run.
  KW::Assert::UnReachable();
  EXPECT_EQ(Log::Entries().back().text, "Assertion Error");
  EXPECT_EQ(Log::Entries().back().level, LogLevel::Exception);
  ZEB::Assert::Exist(nullptr, "no floor");
  EXPECT_EQ(Last(), "no floor");
  const auto n = Log::Entries().size();
  // These conditions hold, so the number of entries must not change.
  KW::Assert::IsTrue(true, "x");
  KW::Assert::IsFalse(false, "x");
  int here = 0;
  KW::Assert::Exist(&here, "x");
  EXPECT_EQ(Log::Entries().size(), n);
  KW::Assert::IsFalse(true, "was true");
  EXPECT_EQ(Last(), "was true");
}

TEST_F(LoggingTest, AnUnwritableLogFileIsReportedToTheCaller) {
  // A plain file stands where the directory should be, so no log file can be made beneath it.
  const std::string blocker = testing_support::FreshTestDir("blocked") + "/not-a-dir";
  std::ofstream(blocker) << "a file where the data directory should be";
  Application::SetPersistentDataPath(blocker);
  EXPECT_THROW(SDebug::Info(SLog::System, "nowhere to go"), std::runtime_error);
  // With the switch off the file is not touched, so the same bad path no longer throws.
  SDebug::isLogEnabled = false;
  EXPECT_NO_THROW(SDebug::Info(SLog::System, "gated"));
}

TEST_F(LoggingTest, TableTextUsesFullWidthSpaceForMissingCells) {
  // The outer list holds columns, not rows: {"a", ""} and {"b"} print as row 000 with a and b. Row
  // 001 has an empty cell and a missing one, and both become the full-width space.
  const std::string t = KW::detail::TableText({{"a", ""}, {"b"}});
  EXPECT_EQ(t, " 2\n000: a, b, \n001: \u3000, \u3000, \n");
}

}  // namespace
