// The strict JSON of every outside data file, and the asset reader that uses it.
#include "engine/core/DataFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// Each case runs through ParseJson twice, once for the full message and once for the quiet one.
// Byte positions count from 1: in the third text the object fills bytes 1 to 8, so the NUL is byte
// 9. That text is built with an explicit length of 14, since a plain C string would end at the
// NUL.
TEST(DataFileTest, StrictJsonRefusesWhatTheParserWouldLetThrough) {
  struct Case {
    std::string text, message, quiet;
  } cases[] = {
      {R"({"a": 1, "a": 2})", "f.json: field 'a': given twice in the top-level object",
       "f.json: a field is given twice in one object"},
      {R"({"a": [{"c": 0}, {"b": {"b": 1, "b": 1}}]})", "f.json: field 'b': given twice in the object at a[1].b",
       "f.json: a field is given twice in one object"},
      {std::string("{\"a\": 1}\0junk{", 14), "f.json: bad JSON at byte 9: a NUL byte",
       "f.json: bad JSON at byte 9: a NUL byte"},
      {R"({"a": 1}junk)", "f.json: bad JSON at byte 9: ", "f.json: bad JSON at byte 9"},
      {R"([1e400])", "f.json: bad JSON: number overflow parsing '1e400'", "f.json: bad JSON: a number is out of range"},
      {std::string(65, '[') + std::string(65, ']'), "f.json: objects and lists nest deeper than 64",
       "f.json: objects and lists nest deeper than 64"},
      {R"({"secret": "s3cr3t" x})", "f.json: bad JSON at byte 21: ", "f.json: bad JSON at byte 21"},
  };
  for (const Case& c : cases) {
    nlohmann::json out;
    std::string error;
    EXPECT_FALSE(ParseJson(c.text, "f.json", out, error)) << c.text;
    // Only the start is compared, because some expected messages stop at the position and the
    // parser's own wording may follow.
    EXPECT_EQ(error.substr(0, c.message.size()), c.message);
    EXPECT_FALSE(ParseJson(c.text, "f.json", out, error, false));
    // Compared whole, so a key, a path or a piece of the text such as s3cr3t would fail here.
    EXPECT_EQ(error, c.quiet) << "the quiet form repeats nothing of the text";
  }
  nlohmann::json out;
  std::string error;
  // The same key may recur in sibling or nested objects; only a repeat within one object counts.
  EXPECT_TRUE(ParseJson(R"({"a": [{"a": 1}, {"a": 2}], "b": {"a": 3}})", "f.json", out, error)) << error;
  EXPECT_TRUE(ParseJson(R"({"x": {"y": 1}, "y": 2})", "f.json", out, error))
      << "a key of a closed object is free again";
  // Depth 64 is the last accepted, as the 65 brackets above are refused.
  EXPECT_TRUE(ParseJson(std::string(64, '[') + std::string(64, ']'), "f.json", out, error)) << error;
}

TEST(DataFileTest, AnAssetWithABrokenNumberOrRepeatedKeyIsRefusedByName) {
  const std::string assets = testing_support::FreshTestDir("assets");
  const std::string previous = Application::assetsPath();
  // The assets path is shared by the whole process, so the old one is put back at the end. The
  // checks in between are EXPECTs, which carry on after a failure and so still reach that line.
  Application::SetAssetsPath(assets);
  // The temporary stream closes at the end of the statement, so the text is on disk before
  // LoadJson reads it.
  std::ofstream(assets + "/twice.json") << R"({"x": 1, "x": 2})";
  std::ofstream(assets + "/huge.json") << R"({"x": 1e400})";
  std::string error;
  Log::SetConsoleEnabled(false);
  EXPECT_FALSE(Resources::LoadJson("twice", &error));
  EXPECT_EQ(error, "asset 'twice': twice.json: field 'x': given twice in the top-level object");
  EXPECT_FALSE(Resources::LoadJson("huge", &error));
  EXPECT_EQ(error, "asset 'huge': huge.json: bad JSON: number overflow parsing '1e400'");
  EXPECT_FALSE(Resources::LoadJson("none", &error));
  EXPECT_NE(error.find("none.json not found"), std::string::npos) << error;
  Application::SetAssetsPath(previous);
}

// Only a regular file inside the assets folder has a path: nothing above it, no folder.
TEST(DataFileTest, AnAssetPathStaysInsideTheAssetsFolder) {
  const std::string root = testing_support::FreshTestDir("asset-paths");
  const std::string assets = root + "/assets";
  std::filesystem::create_directories(assets + "/levels");
  std::ofstream(assets + "/levels/Level0001.json") << "{}";
  // This file really exists, so the refusals of the two paths leading to it can't be put down to a
  // missing file.
  std::ofstream(root + "/outside.json") << "{}";
  const std::string previous = Application::assetsPath();
  Application::SetAssetsPath(assets);
  EXPECT_EQ(Resources::FilePath("levels/Level0001.json"),
            std::filesystem::path(assets + "/levels/Level0001.json").string());
  for (const char* refused :
       {"../outside.json", "levels/../../outside.json", "/etc/passwd", "levels", "levels/none.json", ""})
    EXPECT_EQ(Resources::FilePath(refused), std::nullopt) << refused;
  Application::SetAssetsPath(previous);
}

// A file is read whole whatever size it reports (files of /proc report none), up to the limit.
TEST(DataFileTest, AFileIsReadWholeUpToTheLimit) {
  const std::string path = testing_support::FreshTestDir("whole") + "/f.json";
  constexpr std::size_t kLimit = 70000;
  // The sizes sit on both sides of 4096 and of the limit: 70000 bytes still pass, 70001 don't.
  for (const std::size_t size :
       {std::size_t{0}, std::size_t{1}, std::size_t{4095}, std::size_t{4096}, std::size_t{4097}, kLimit, kLimit + 1}) {
    std::string text(size, ' ');
    // The pattern repeats every 26 bytes, which doesn't divide 4096 (remainder 14), so a 4096-byte
    // block put in the wrong place would show.
    for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + i % 26);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    std::string out, error;
    const bool whole = ReadDataFile(path, "f.json", out, error, kLimit);
    EXPECT_EQ(whole, size <= kLimit) << size;
    // A refused file must leave no partial text behind.
    EXPECT_EQ(out, whole ? text : "") << size;
    EXPECT_EQ(error, whole ? "" : "f.json: the file is larger than 70000 bytes") << size;
  }
  std::string out, error;
  ASSERT_TRUE(ReadDataFile("/proc/self/status", "status", out, error)) << error;
  EXPECT_EQ(out.rfind("Name:", 0), 0u) << out.substr(0, 40);
  // The leading newline keeps longer field names that end in Pid from matching, and finding a
  // later line shows that reading went on past the first.
  EXPECT_NE(out.find("\nPid:"), std::string::npos);
}

}  // namespace
}  // namespace engine
