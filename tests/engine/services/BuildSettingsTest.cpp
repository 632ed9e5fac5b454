/*
 * Loads build settings from a JSON file and from environment variables, and checks which source
 * wins, which values are refused and what reaches the log. The fixture writes the files into a
 * temporary folder and replaces the real environment with a map, which BuildSettings::Load reads
 * through the lookup from Env. Most checks come in pairs: the value that Load returned, then the
 * log, which may name a setting but must not quote a secret value.
 */
#include "engine/services/BuildSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "tests/engine/store/TempDataDir.h"

namespace engine {
namespace {

class BuildSettingsTest : public ::testing::Test {
 protected:
  testing::TempDataDir dir;
  std::map<std::string, std::string> env;

  BuildSettings::EnvLookup Env() {
    // Returns null for a name that is not in the map, as getenv does. The pointer leads into the
    // map's own string, so env must not change while a result is in use.
    return [this](const char* name) -> const char* {
      auto it = env.find(name);
      return it == env.end() ? nullptr : it->second.c_str();
    };
  }
  std::string File(const std::string& text, const std::string& name = "settings.json") {
    std::string path = dir.path() + "/" + name;
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the path is returned. A second call with the same name overwrites the file.
    std::ofstream(path) << text;
    return path;
  }
  // No log line may carry any of these texts.
  void ExpectNotLogged(std::initializer_list<std::string> secrets) {
    for (const auto& entry : Log::Entries())
      for (const auto& s : secrets) EXPECT_EQ(entry.text.find(s), std::string::npos) << entry.text;
  }
};

TEST_F(BuildSettingsTest, TheShippedFileHoldsEverySettingInItsForm) {
  // The map is empty here, so every value has to come from the file. A refused value would be
  // empty and fail its length check.
  auto s = BuildSettings::Load(Application::assetsPath() + "/" + BuildSettings::kRelativePath, Env());
  EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
  EXPECT_EQ(s.adAppKey().size(), 8u);
  EXPECT_EQ(s.attributionApiKey().size(), 32u);
  EXPECT_EQ(s.savePassword().size(), 16u);
  EXPECT_EQ(s.saveSalt().size(), 16u);
  EXPECT_EQ(s.adminKey().size(), 44u);
  ExpectNotLogged({s.attributionApiKey(), s.savePassword(), s.saveSalt(), s.adminKey()});
}

TEST_F(BuildSettingsTest, EnvironmentVariablesOverrideAndMalformedOnesAreReportedByNameOnly) {
  std::string file = File(R"({"adAppKey":"0123abcd","attributionApiKey":"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345",
    "savePassword":"file-password-16","saveSalt":"file-salt-16char","adminKey":"k0m3z1x0c3r4w2p1p6g1t1i4i3a8t2k2v2w9b4m9p1j9"})");
  // Three overrides, three outcomes: a well-formed one wins, a malformed one is reported and the
  // file's value stays, and an empty one is ignored without a report. Hence exactly one error
  // below.
  env = {{"PAWBRIDGE_SAVE_PASSWORD", "env!password#016"},
         {"PAWBRIDGE_ADMIN_KEY", "short-admin-secret"},
         {"PAWBRIDGE_AD_APP_KEY", ""}};  // empty means unset
  auto s = BuildSettings::Load(file, Env());
  EXPECT_EQ(s.savePassword(), "env!password#016");
  EXPECT_EQ(s.saveSalt(), "file-salt-16char");
  EXPECT_EQ(s.adminKey(), "k0m3z1x0c3r4w2p1p6g1t1i4i3a8t2k2v2w9b4m9p1j9") << "a malformed override is not used";
  EXPECT_EQ(s.adAppKey(), "0123abcd");
  EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
  EXPECT_TRUE(Log::Contains("PAWBRIDGE_ADMIN_KEY is not 44 letters and digits"));
  ExpectNotLogged({"short-admin-secret", "env!password#016", "file-salt-16char"});
}

TEST_F(BuildSettingsTest, ABrokenOrMissingFileLeavesSettingsEmptyWithoutQuotingIt) {
  // All files are written while this table is built, before the loop runs, so each needs its own
  // name. The number 1e400 is valid JSON but exceeds the largest double, about 1.8e308.
  struct Case {
    const char* name;
    std::string path;
    const char* expected;
  } cases[] = {
      {"broken", File(R"({"savePassword":"leaky-secret-16c", oops})"), "bad JSON at byte"},
      {"missing", dir.path() + "/none.json", "cannot be read"},
      {"a number beyond a double", File(R"({"savePassword": 1e400})", "overflow.json"),
       "bad JSON: a number is out of range"},
      {"a key given twice", File(R"({"savePassword": "leaky-secret-16c", "savePassword": "x"})", "twice.json"),
       "a field is given twice in one object"},
      {"a directory", dir.path(), "not a regular file"},
  };
  for (const auto& c : cases) {
    // Without this, a message from an earlier case could satisfy the checks of the next.
    Log::ClearEntries();
    env = {{"PAWBRIDGE_SAVE_SALT", "env-salt-16chars"}};
    auto s = BuildSettings::Load(c.path, Env());
    EXPECT_TRUE(Log::Contains(c.expected)) << c.name;
    EXPECT_TRUE(Log::Contains("\"savePassword\" is not set")) << c.name;
    EXPECT_EQ(s.savePassword(), "") << c.name;
    // The environment still supplies its value when the file cannot be used at all.
    EXPECT_EQ(s.saveSalt(), "env-salt-16chars") << c.name;
    ExpectNotLogged({"leaky-secret-16c", "env-salt-16chars"});
  }
}

TEST_F(BuildSettingsTest, AValueOfTheWrongFormInTheFileIsNotUsed) {
  // Each value breaks one rule: the first has the right length but upper-case letters, the second
  // is a number instead of a text, and the third has 16 characters but contains spaces.
  auto s = BuildSettings::Load(File(R"({"adAppKey":"ABCDEF12","attributionApiKey":42,"saveSalt":"has space 16char"})"),
                               Env());
  EXPECT_EQ(s.adAppKey(), "");
  EXPECT_EQ(s.attributionApiKey(), "");
  EXPECT_EQ(s.saveSalt(), "");
  EXPECT_TRUE(Log::Contains("\"adAppKey\" in"));
  EXPECT_TRUE(Log::Contains("is not 8 lower-case hexadecimal digits"));
  ExpectNotLogged({"ABCDEF12", "has space"});
}

}  // namespace
}  // namespace engine
