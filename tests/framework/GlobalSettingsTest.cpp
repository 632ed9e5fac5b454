/*
 * Checks the settings layer against real files and process-wide state: the administrator flag read
 * from a key file, the build type, the publish levels, two build manifest readers and the listing
 * of templates by folder. Each test gets a directory of its own, which serves as the persistent
 * data path and holds an assets folder. Application's paths and flags, the log and the template
 * registry are shared by the whole process, so a test has to set what it relies on before it
 * checks anything.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "src/framework/settings/AssetLoader.h"
#include "src/framework/settings/CloudBuildManifest.h"
#include "src/framework/settings/GameCloudBuildManifest.h"
#include "src/framework/settings/KWGlobalSettings.h"
#include "src/framework/settings/PublishLevel.h"

namespace KW {
namespace {

namespace fs = std::filesystem;

class GlobalSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* root = std::getenv("PB_TEST_TMP");
    // Named after the running test, so tests run side by side in separate processes do not touch
    // each other's files.
    dir = std::string(root ? root : "/tmp") + "/framework-settings-" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Clears what an interrupted earlier run may have left; an old key file would change the
    // results.
    fs::remove_all(dir);
    fs::create_directories(dir + "/assets");
    engine::Application::SetPersistentDataPath(dir);
    // Kept because the manifest test points the assets path into this directory, which TearDown
    // deletes.
    savedAssets = engine::Application::assetsPath();
    engine::Log::SetConsoleEnabled(false);
    engine::Log::ClearEntries();
  }
  void TearDown() override {
    engine::Application::SetAssetsPath(savedAssets);
    engine::Application::SetDevelopmentBuild(true);
    fs::remove_all(dir);
  }
  // Binary mode writes line endings byte for byte, which the CR LF case needs. The stream is a
  // temporary, so the file is closed and complete when the statement ends.
  void WriteKeyFile(const std::string& text) { std::ofstream(dir + "/AdminKey.txt", std::ios::binary) << text; }

  std::string dir, savedAssets;
};

TEST_F(GlobalSettingsTest, OnlyTheExactAdministratorKeyMakesAnAdministrator) {
  const std::string key = KWGlobalSettings::ADMIN_KEY();
  ASSERT_EQ(key.size(), 44u);
  struct Case {
    const char* name;
    // No value means that no file is written, while an empty string means a file of zero bytes;
    // both are tried.
    std::optional<std::string> file;
    bool admin;
  } cases[] = {
      {"no file", std::nullopt, false},
      {"exact", key, true},
      {"trailing line break", key + "\n", false},
      {"trailing CR LF", key + "\r\n", false},
      {"leading space", " " + key, false},
      {"other case",
       [&] {
         std::string k = key;
         // Swaps the case of the first character only. This needs a key that starts with a letter:
         // otherwise the text would equal the exact key and the expected false would fail.
         k[0] = std::isupper(k[0]) ? std::tolower(k[0]) : std::toupper(k[0]);
         return k;
       }(),
       false},
      {"empty", std::string(), false},
  };
  for (const auto& c : cases) {
    fs::remove(dir + "/AdminKey.txt");
    if (c.file) WriteKeyFile(*c.file);
    // A new object for each case: a missing file leaves the flag untouched, so a reused one could
    // carry over true from the case before.
    KWGlobalSettings settings;
    settings.ConfigureIsAdmin();
    EXPECT_EQ(settings.IsAdminOnly, c.admin) << c.name;
  }
  EXPECT_FALSE(engine::Log::Contains(key)) << "the key is never logged";
}

TEST_F(GlobalSettingsTest, AdminOrDevelopmentBuildAndTheQualityOption) {
  KWGlobalSettings settings;
  // Set to something other than 4 first, so that the 4 read below must come from OnCreate.
  engine::Application::SetSkinWeights(1);
  engine::Application::SetDevelopmentBuild(false);
  settings.OnCreate();  // no key file
  EXPECT_FALSE(settings.IsAdminOnly);
  EXPECT_FALSE(settings.IsAdminOrDevBuild());
  EXPECT_EQ(engine::Application::skinWeights(), 4);
  engine::Application::SetDevelopmentBuild(true);
  EXPECT_TRUE(settings.IsAdminOrDevBuild());

  // With the development build off, only the administrator flag can make the result true.
  engine::Application::SetDevelopmentBuild(false);
  WriteKeyFile(KWGlobalSettings::ADMIN_KEY());
  settings.ConfigureIsAdmin();
  EXPECT_TRUE(settings.IsAdminOrDevBuild());
  fs::remove(dir + "/AdminKey.txt");
  settings.ConfigureIsAdmin();
  EXPECT_TRUE(settings.IsAdminOnly) << "a missing file leaves the flag as it was";
}

TEST_F(GlobalSettingsTest, PublishLevelPredicates) {
  struct Case {
    PublishLevel level;
    bool take, visible;
  } cases[] = {
      {PublishLevel::通常品, true, true},    {PublishLevel::イベント品, true, true},
      {PublishLevel::近日公開, false, true}, {PublishLevel::非公開, false, false},
      {PublishLevel::ボツ, false, false},
  };
  // IsHidden must be the exact opposite of IsVisibleOnDictionary. 近日公開 is the one level here that
  // is shown but cannot be taken.
  for (const auto& c : cases) {
    EXPECT_EQ(StPublichLevel::CanTakeInRumtime(c.level), c.take) << static_cast<int>(c.level);
    EXPECT_EQ(StPublichLevel::IsVisibleOnDictionary(c.level), c.visible) << static_cast<int>(c.level);
    EXPECT_EQ(StPublichLevel::IsHidden(c.level), !c.visible) << static_cast<int>(c.level);
  }
  EXPECT_EQ(static_cast<int>(PublishLevel::ボツ), 4);
}

TEST_F(GlobalSettingsTest, TheManifestLoadsByKeyOrIsNone) {
  engine::Application::SetAssetsPath(dir + "/assets");
  // Two classes share this name. Inside namespace KW the plain name means KW::CloudBuildManifest,
  // the common library's; the leading :: picks the game's.
  EXPECT_FALSE(CloudBuildManifest::Load().has_value());
  EXPECT_FALSE(::CloudBuildManifest::Load().has_value());

  // Only the name without the ending: the common library's reader finds it, the game's does not.
  std::ofstream(dir + "/assets/build-manifest") << R"({"scmCommitId":"abc123","buildNumber":42,"extra":true})";
  auto m = CloudBuildManifest::Load();
  ASSERT_TRUE(m.has_value());
  EXPECT_EQ(m->ScmCommitId(), "abc123");
  // The file holds the number 42, which is read as text. The missing branch reads as empty, and
  // the unknown key "extra" does no harm.
  EXPECT_EQ(m->BuildNumber(), "42");
  EXPECT_EQ(m->ScmBranch(), "");
  EXPECT_FALSE(::CloudBuildManifest::Load().has_value());

  std::ofstream(dir + "/assets/build-manifest.json")
      << R"({"scmBranch":"main","engineVersion":"1.2","xcodeVersion":"15","cloudBuildTargetName":"linux"})";
  auto g = ::CloudBuildManifest::Load();
  ASSERT_TRUE(g.has_value());
  EXPECT_EQ(g->ScmBranch(), "main");
  EXPECT_EQ(g->EngineVersion(), "1.2");
  EXPECT_EQ(g->CloudBuildTargetName(), "linux");

  // Cuts the good file off in the middle of an array: the reader must return none and log it, not
  // throw.
  std::ofstream(dir + "/assets/build-manifest.json", std::ios::trunc) << "[1,2";
  EXPECT_FALSE(::CloudBuildManifest::Load().has_value());
  EXPECT_TRUE(engine::Log::Contains("is not a JSON object"));
}

TEST_F(GlobalSettingsTest, ObjectTemplatesUnderAFolder) {
  engine::Engine running;
  // The registry outlives a single test, so it is emptied before and after; templates left by
  // others would show up in the lists.
  engine::Templates::Clear();
  // Only the names matter here, so the factory makes nothing.
  auto none = [](engine::Transform*) -> engine::GameObject* { return nullptr; };
  // "SkinsOther/Fox" begins with the same letters but lies in another folder, so a bare prefix
  // match on "Skins" would wrongly take it. "Skins/Extra/Dog" shows that subfolders count.
  for (const char* name : {"Skins/Cat", "Skins/Extra/Dog", "SkinsOther/Fox", "Kitty"})
    engine::Templates::Register(name, none);
  EXPECT_EQ(AssetLoader::LoadObjectTemplates("Skins"), (std::vector<std::string>{"Skins/Cat", "Skins/Extra/Dog"}));
  EXPECT_EQ(AssetLoader::LoadObjectTemplates("Skins/"), (std::vector<std::string>{"Skins/Cat", "Skins/Extra/Dog"}));
  EXPECT_TRUE(AssetLoader::LoadObjectTemplates("Nothing").empty());
  engine::Templates::Clear();
}

}  // namespace
}  // namespace KW
