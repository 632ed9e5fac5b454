// The executable given broken assets, files and start paths: each run ends with a status and
// one message naming what is wrong, and no run sets a counter back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Application.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/StoreDatabase.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RunProgram.h"

using testing_support::FreshTestDir;
using testing_support::PawbridgeExe;
using testing_support::RunProgram;

namespace {

namespace fs = std::filesystem;

// A copy of the shipped assets that a case may break.
std::string CopyOfAssets() {
  // Copying one directory onto another copies its contents, so the levels folder and the records
  // land directly under dir. The overwrite option replaces a file that is already there instead of
  // failing the copy.
  std::string dir = FreshTestDir("assets");
  fs::copy(PB_SOURCE_ASSETS_DIR, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  return dir;
}

// The temporary stream is destroyed at the end of the statement, which flushes and closes the file
// before the program under test is started. Opening truncates, so the text replaces what was
// there, and binary mode keeps its bytes as given.
void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Each case breaks its own copy of the assets, runs the program on it and compares the start of
// stderr with the expected text.
TEST(BadInputRun, BrokenAssetsEndWithStatusTwoAndOneNamedMessage) {
  struct Case {
    const char* what;
    // Receives the root of the copied assets and changes files there, so the source assets stay
    // whole.
    std::function<void(const std::string& assets)> damage;
    std::vector<std::string> args;
    // Compared as a prefix of stderr. The missing record's text therefore stops at "not found in
    // ", just before the part that depends on the test directory.
    std::string message;
  } cases[] = {
      {"no levels folder",
       [](const std::string& a) { fs::remove_all(a + "/levels"); },
       {"--level", "1"},
       "pawbridge: no level 1: assets/levels/ holds no level files\n"},
      {"no configuration record",
       [](const std::string& a) { fs::remove(a + "/so--Data.json"); },
       {"--frames", "3"},
       "pawbridge: the configuration record \"so--Data\" cannot be used: so--Data.json not found in "},
      {"a configuration field missing",
       [](const std::string& a) {
         std::string text = testing_support::ReadFileBytes(a + "/so--Data.json");
         // The trailing comma is part of the removed text, so the file stays valid JSON and the
         // complaint is about the missing field, not about syntax.
         const std::string field = "\"bodyHeight\": 0.674,";
         // If the field's text ever changes in the assets, find gives npos and replace throws
         // std::out_of_range. The case then fails instead of running on an undamaged file.
         text.replace(text.find(field), field.size(), "");
         Write(a + "/so--Data.json", text);
       },
       {"--frames", "3"},
       "pawbridge: the configuration record \"so--Data\" cannot be used: so--Data.json: field 'bodyHeight': missing\n"},
      {"a configuration value out of range",
       [](const std::string& a) {
         std::string text = testing_support::ReadFileBytes(a + "/so--Data.json");
         const std::string field = "\"kittySpeed_Low\": 150";
         // 1e30 is valid JSON and fits a double, so it gets through parsing and is refused by the
         // field's range of 0 to 10000.
         text.replace(text.find(field), field.size(), "\"kittySpeed_Low\": 1e30");
         Write(a + "/so--Data.json", text);
       },
       {"verify"},
       "pawbridge: the configuration record \"so--Data\" cannot be used: so--Data.json: field 'kittySpeed_Low': "
       "expected a number from 0 to 10000\n"},
      {"a level number beyond a double",
       [](const std::string& a) {
         // 1e400 is beyond the largest double, about 1.8e308, so this one already fails in the
         // JSON parser and no field is named.
         Write(a + "/levels/Level0002.json", R"({"name": "L", "objects": [{"kind": "kitty", "x": 1e400, "y": 0}]})");
       },
       {"--level", "2"},
       "pawbridge: assets/levels/Level0002.json: bad JSON: number overflow parsing '1e400'\n"},
  };
  for (const Case& c : cases) {
    // A new copy for each case keeps one case's damage out of the next.
    const std::string assets = CopyOfAssets();
    c.damage(assets);
    std::vector<std::string> args{"--headless", "--data-dir", FreshTestDir()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // The environment variable points the program at the damaged copy, so the same executable can
    // be used for all the cases.
    auto r = RunProgram(PawbridgeExe(), args, {"PAWBRIDGE_ASSETS_DIR=" + assets});
    EXPECT_EQ(r.status, 2) << c.what << "\n" << r.err;
    // One line names the fault and where it is.
    EXPECT_EQ(r.err.substr(0, c.message.size()), c.message) << c.what;
    // Together with the prefix check this rules out a second line: the expected text comes first
    // and exactly one newline follows or ends it.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

// The faults sit at different depths: a path that is no regular file, a replay field out of range,
// a number the parser cannot hold, and a sound replay whose level is broken.
TEST(BadInputRun, ARefusedReplayOrItsBrokenLevelExitsTwo) {
  const std::string dir = FreshTestDir("replays");
  const std::string assets = CopyOfAssets();
  // 1e39 fits a double but not a float, whose limit is about 3.4e38. The expected message shows
  // that the range of -100 to 100 is checked on it and reported by object and field.
  Write(assets + "/levels/Level0003.json", R"({"name": "L", "objects": [{"kind": "cat", "x": 0, "y": 1e39}]})");
  Write(dir + "/far.json", R"({"level": 1, "events": [{"frame": 1, "type": "down", "x": 2e38, "y": 0}]})");
  Write(dir + "/huge.json", R"({"level": 1, "events": [{"frame": 1e400, "type": "down", "x": 0, "y": 0}]})");
  // Nothing is wrong in this replay itself. It names level 3, so the error has to come from the
  // level file written above.
  Write(dir + "/level3.json", R"({"level": 3, "events": []})");
  // /dev/zero never reaches an end of file, so it has to be refused by its kind, without an
  // attempt to read it whole.
  const std::pair<std::string, std::string> cases[] = {
      {"/dev/zero", "refused: /dev/zero: not a regular file"},
      {dir + "/far.json", "field 'x': expected a number of screen pixels from -270 to 810"},
      {dir + "/huge.json", "bad JSON: number overflow parsing '1e400'"},
      {dir + "/level3.json",
       "assets/levels/Level0003.json: object 1 (cat): field 'y': expected a number from -100 to 100"},
  };
  for (const auto& [file, message] : cases) {
    auto r = RunProgram(PawbridgeExe(), {"--headless", "--replay", file, "--data-dir", FreshTestDir()},
                        {"PAWBRIDGE_ASSETS_DIR=" + assets});
    EXPECT_EQ(r.status, 2) << file << "\n" << r.out << r.err;
    EXPECT_NE(r.err.find("pawbridge: refused: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    // A refusal must not be accompanied by a report of a game in progress.
    EXPECT_EQ(r.out.find("still playing"), std::string::npos);
  }
}

// The start-up's record keeping holds on every start path: the play time only grows, no retry
// or failure is counted for a level that was only started, and the user id is set.
TEST(BadInputRun, EveryStartPathKeepsTheStartupsRecords) {
  // One data directory serves all the runs, so each one starts from the records the earlier ones
  // left.
  const std::string data = FreshTestDir();
  const std::string replay = std::string(PB_SOURCE_ASSETS_DIR) + "/replays/Level0001.json";
  // Each list needs at least two entries, because the failure message below reads run[1].
  const std::vector<std::vector<std::string>> runs = {{"--frames", "150"},
                                                      {"--frames", "150"},
                                                      {"--replay", replay},
                                                      {"--level", "2", "--frames", "30"},
                                                      {"--scene", "StageSelect", "--frames", "30"},
                                                      {"--frames", "150"}};
  float lastPlayTime = 0;
  for (const auto& run : runs) {
    std::vector<std::string> args{"--headless", "--data-dir", data};
    args.insert(args.end(), run.begin(), run.end());
    auto r = RunProgram(PawbridgeExe(), args);
    ASSERT_EQ(r.status, 0) << run[0] << "\n" << r.err;
    // The child process has ended by now. The test points its own engine at the same directory to
    // read what was stored.
    engine::Application::SetPersistentDataPath(data);
    using engine::PreferenceStore;
    const float playTime = PreferenceStore::GetFloat("Pawbridge_TotalPlayTime", 0);
    // Equal is allowed, so a run that adds nothing passes, while one that sets the total back
    // fails.
    EXPECT_GE(playTime, lastPlayTime) << "after " << run[0] << " " << run[1];
    lastPlayTime = playTime;
    EXPECT_EQ(PreferenceStore::GetInt("Pawbridge_FailedCount_Total", 0), 0) << run[0];
    EXPECT_EQ(PreferenceStore::GetInt("Pawbridge_RetryCount_InPlaying_Total", 0), 0) << run[0];
    EXPECT_NE(PreferenceStore::GetString("Pawbridge_UserID", ""), "") << run[0];
    // The test closes its own store before the next run starts on the same directory, and the next
    // reading opens it again.
    engine::StoreDatabase::CloseShared();
  }
  engine::Application::SetPersistentDataPath(data);
  // Six runs must give a count of six: each start path counts once, and none resets the count.
  EXPECT_EQ(engine::PreferenceStore::GetInt("Pawbridge_AwakeCount", 0), static_cast<int>(runs.size()));
  engine::StoreDatabase::CloseShared();
}

}  // namespace

namespace {

// Every option that writes a file refuses the store's files, the files the run reads and an
// existing file of another kind, before anything runs, and leaves them as they were.
TEST(BadInputRun, FileOptionsNeverWriteOverTheStoreAReadFileOrAnotherKind) {
  const std::string data = FreshTestDir();
  const std::string dir = FreshTestDir("outputs");
  // A store with a record in it.
  ASSERT_EQ(RunProgram(PawbridgeExe(), {"--headless", "--data-dir", data, "--frames", "3"}).status, 0);
  const std::string store = data + "/pawbridge.db";
  const std::string level = dir + "/L.json";
  fs::copy_file(std::string(PB_SOURCE_ASSETS_DIR) + "/levels/Level0001.json", level);
  const std::string replay = std::string(PB_SOURCE_ASSETS_DIR) + "/replays/Level0001.json";
  // Both files hold plain text. The one named .png shows that the content decides, not the file's
  // extension.
  Write(dir + "/notes.txt", "my notes");
  Write(dir + "/notes.png", "my notes");
  const std::string shipped = std::string(PB_SOURCE_ASSETS_DIR) + "/levels/Level0002.json";
  // before[i] holds the bytes of kept[i], so the two lists must stay in the same order.
  const std::vector<std::string> kept = {store, level, dir + "/notes.txt", shipped, replay};
  std::vector<std::string> before;
  for (const std::string& f : kept) before.push_back(testing_support::ReadFileBytes(f));

  // The store is also reached by its write-ahead log's name and through a "/./" path, which a
  // plain comparison of path strings would miss.
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--screenshot", store, "--frames", "1"}, "--screenshot " + store + ": that is a file of the game's store"},
      {{"--screenshot", data + "/pawbridge.db-wal", "--frames", "1"}, "that is a file of the game's store"},
      {{"--level", "1", "--record", data + "/./pawbridge.db", "--frames", "1"}, "that is a file of the game's store"},
      {{"--level", "1", "--record", shipped, "--frames", "1"},
       "--record " + shipped + ": that is a file this run reads"},
      {{"--replay", replay, "--record", replay, "--level", "1"}, "that is a file this run reads"},
      {{"--screenshot", dir + "/notes.png", "--frames", "1"}, "that file is not a PNG image"},
      {{"--level", "1", "--record", dir + "/notes.txt", "--frames", "1"}, "that file is not a replay"},
      {{"--screenshot", dir, "--frames", "1"}, "not a regular file"},
      {{"solve", level, "--out", level}, "--out " + level + ": that is a file this run reads"},
      {{"solve", level, "--out", store}, "that is a file of the game's store"},
      {{"solve", level, "--out", dir + "/notes.txt"}, "that file is not a replay"},
      {{"--data-dir", level, "--frames", "1"}, "--data-dir " + level + ": not a directory"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"--headless", "--data-dir", data};
    // The case's arguments come after the common ones. In the last case this gives --data-dir
    // twice, and the expected message names the later value.
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto r = RunProgram(PawbridgeExe(), args);
    EXPECT_EQ(r.status, 2) << c.message << "\n" << r.err;
    EXPECT_NE(r.err.find("pawbridge: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
  // Here the command comes first and no --headless is given. The message starts with "pawbridge
  // events: ", unlike those in the table.
  auto events = RunProgram(PawbridgeExe(), {"events", "--json", "--data-dir", level});
  EXPECT_EQ(events.status, 2);
  EXPECT_EQ(events.err, "pawbridge events: --data-dir " + level + ": not a directory\n");
  // The bytes are compared once, after all the refusals, so damage done by any of the runs above
  // shows up here.
  for (std::size_t i = 0; i < kept.size(); ++i)
    EXPECT_EQ(testing_support::ReadFileBytes(kept[i]), before[i]) << kept[i] << " is as it was";
}

}  // namespace
