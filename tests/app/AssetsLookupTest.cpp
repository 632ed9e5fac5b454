// Where the executable finds its assets: an installed game reads <prefix>/share/pawbridge
// beside its bin/ folder, wherever the prefix is; with none found, it names where it looked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/EngineFixture.h"
#include "tests/support/RunProgram.h"

using testing_support::FreshTestDir;
using testing_support::PawbridgeExe;
using testing_support::RunProgram;

namespace {

namespace fs = std::filesystem;

TEST(AssetsLookup, AnInstalledGameReadsTheAssetsOfItsOwnPrefix) {
  const fs::path prefix = FreshTestDir("prefix");
  fs::create_directories(prefix / "bin");
  fs::copy_file(PawbridgeExe(), prefix / "bin/pawbridge");
  fs::create_directories(prefix / "share");
  fs::copy(PB_SOURCE_ASSETS_DIR, prefix / "share/pawbridge", fs::copy_options::recursive);
  const std::string exe = (prefix / "bin/pawbridge").string();

  auto cleared =
      RunProgram(exe,
                 {"--headless", "--level", "1", "--replay",
                  (prefix / "share/pawbridge/replays/Level0001.json").string(), "--data-dir", FreshTestDir("a")},
                 {"PAWBRIDGE_ASSETS_DIR="});
  EXPECT_EQ(cleared.status, 0) << cleared.out << cleared.err;

  // A level broken only in the installed copy shows that the copy, not the source tree, was read.
  std::ofstream(prefix / "share/pawbridge/levels/Level0002.json") << "{";
  auto broken = RunProgram(exe, {"--headless", "--level", "2", "--frames", "3", "--data-dir", FreshTestDir("b")},
                           {"PAWBRIDGE_ASSETS_DIR="});
  EXPECT_EQ(broken.status, 2);
  EXPECT_NE(broken.err.find("Level0002.json"), std::string::npos) << broken.err;
}

TEST(AssetsLookup, MissingAssetsEndTheRunNamingWhereItLooked) {
  const std::string none = FreshTestDir("none") + "/assets";
  auto r = RunProgram(PawbridgeExe(), {"--headless", "--frames", "3", "--data-dir", FreshTestDir()},
                      {"PAWBRIDGE_ASSETS_DIR=" + none});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "pawbridge: the game's assets were not found (looked in " + none +
                       "); set PAWBRIDGE_ASSETS_DIR to the folder that holds them\n");
}

}  // namespace
