/*
 * Checks that attribution events are stored in the local database and can be listed by the events
 * command. Tests send events through the service, then read them back with StoredEvents or by
 * running the command on string streams. Several of them close the shared database first, so that
 * what follows works from the file on disk. The application key is searched for in the output, the
 * log and the database file, and must not turn up where it was used.
 */
#include "engine/services/AttributionService.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/services/BuildSettings.h"
#include "engine/services/EventsCommand.h"
#include "tests/engine/store/TempDataDir.h"

namespace engine {
namespace {

// Fixture with a temporary data directory, so that stored events do not carry over between tests.
class AttributionServiceTest : public ::testing::Test {
 protected:
  testing::TempDataDir dir;
  const std::string key = BuildSettings::Get().attributionApiKey();

  // Calls the command as a main function would, with its output caught in two strings that are
  // replaced on each call. The argv pointers lead into args, which is held by value and so lives
  // until the command returns.
  int Run(std::vector<std::string> args, std::string& out, std::string& err) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    std::ostringstream o, e;
    int status = RunEventsCommand(static_cast<int>(argv.size()), argv.data(), o, e);
    out = o.str();
    err = e.str();
    return status;
  }
};

TEST_F(AttributionServiceTest, EventsAreAppendedInOrderAndLastAcrossARestart) {
  auto& sdk = AttributionService::GetInstance(key);
  sdk.Connect();
  sdk.SendEvent("OnLevelEnd");
  sdk.SendEvent("time_from_level_begin", "12.50");
  sdk.SendEvent("empty", "");
  // Closing the shared database stands in for a restart: the events must now come from the file.
  StoreDatabase::CloseShared();

  auto events = AttributionService::StoredEvents();
  // Connect is stored as an event as well, so one connect and three sends make four.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].kind, "connect");
  EXPECT_EQ(events[1].name, "OnLevelEnd");
  // An event sent without a value stays distinct from one sent with an empty value, which is
  // checked two lines further on.
  EXPECT_FALSE(events[1].value.has_value());
  EXPECT_EQ(events[2].value, std::optional<std::string>("12.50"));
  EXPECT_EQ(events[3].value, std::optional<std::string>(""));
  for (std::size_t i = 1; i < events.size(); ++i) {
    EXPECT_LT(events[i - 1].id, events[i].id);
    // Two events can fall in the same millisecond, so times may be equal, while ids must strictly
    // rise.
    EXPECT_LE(events[i - 1].unixMs, events[i].unixMs);
  }
}

TEST_F(AttributionServiceTest, TheCommandPrintsNewestLastInPlainOrJsonLinesAndNeverTheKey) {
  auto& sdk = AttributionService::GetInstance(key);
  sdk.SendEvent("OnGameStartup");
  sdk.SendEvent("awake_count", "1");
  sdk.SendEvent("quote\"d", "line\nbreak");

  std::string out, err;
  ASSERT_EQ(Run({"events"}, out, err), 0);
  EXPECT_EQ(err, "");
  std::istringstream lines(out);
  std::vector<std::string> plain;
  for (std::string l; std::getline(lines, l);) plain.push_back(l);
  // The third event has a line break in its value and may take more than one line here, so this is
  // a lower bound and only the first two lines are examined.
  ASSERT_GE(plain.size(), 3u);
  EXPECT_NE(plain[0].find("  OnGameStartup"), std::string::npos) << plain[0];
  EXPECT_NE(plain[1].find("  awake_count = 1"), std::string::npos) << plain[1];
  // Compares lengths only, as the time itself varies: 23 characters of time, 2 spaces and 13 of
  // name make 38.
  EXPECT_EQ(plain[0].size(), std::string("yyyy/MM/dd HH:mm:ss.fff  OnGameStartup").size());

  ASSERT_EQ(Run({"events", "--json"}, out, err), 0);
  std::istringstream jsonLines(out);
  std::vector<nlohmann::json> parsed;
  // Each line has to parse on its own, so the line break in the third event must be escaped.
  for (std::string l; std::getline(jsonLines, l);) parsed.push_back(nlohmann::json::parse(l));
  ASSERT_EQ(parsed.size(), 3u);
  EXPECT_EQ(parsed[0]["name"], "OnGameStartup");
  EXPECT_TRUE(parsed[0]["value"].is_null());
  EXPECT_EQ(parsed[1]["value"], "1");
  EXPECT_EQ(parsed[2]["name"], "quote\"d");
  EXPECT_EQ(parsed[2]["value"], "line\nbreak");
  EXPECT_LT(parsed[1]["id"].get<int>(), parsed[2]["id"].get<int>());
  EXPECT_EQ(out.find(key), std::string::npos);

  // Closes the database before its file is read as raw bytes.
  StoreDatabase::CloseShared();
  std::ifstream db(dir.database(), std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(db), {}};
  EXPECT_EQ(bytes.find(key), std::string::npos) << "the key is not stored";
}

TEST_F(AttributionServiceTest, TheCommandRejectsUnknownOptionsAndReadsTheGivenDataDirectory) {
  std::string out, err;
  EXPECT_EQ(Run({"events", "--data-dir"}, out, err), 2);
  EXPECT_NE(err.find("--data-dir needs a directory"), std::string::npos);
  EXPECT_EQ(Run({"events", "--jsn"}, out, err), 2);
  EXPECT_EQ(out, "");
  // A mistyped option gives a single line of error and exit status 2, with nothing on the normal
  // output.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
  EXPECT_NE(err.find("unknown option \"--jsn\""), std::string::npos);

  ASSERT_EQ(Run({"events", "--data-dir", dir.path() + "/other"}, out, err), 0);
  EXPECT_EQ(out, "No events recorded yet.\n");
  ASSERT_EQ(Run({"events", "--json", "--data-dir=" + dir.path() + "/other"}, out, err), 0);
  // An empty store prints a sentence in plain mode but nothing with --json, so that the output
  // stays JSON lines only. The directory option works both as two arguments and with an equals
  // sign.
  EXPECT_EQ(out, "");
}

TEST_F(AttributionServiceTest, AMalformedKeyIsReportedOnceWithoutItsValue) {
  AttributionService::GetInstance("not-a-key").SendEvent("x");
  AttributionService::GetInstance("not-a-key").SendEvent("y");
  EXPECT_EQ(Log::Count(LogLevel::Warning), 1u);
  EXPECT_FALSE(Log::Contains("not-a-key"));
  // The malformed key causes one warning for the two calls, yet both events are still stored.
  EXPECT_EQ(AttributionService::StoredEvents().size(), 2u);
}

}  // namespace
}  // namespace engine
