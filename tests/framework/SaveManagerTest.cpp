/*
 * Saves and loads a small record through the real file system and checks what is on disk as well
 * as what comes back. A record goes to a file named after its type in the directory of slot 0,
 * encrypted and written by way of a temporary file. Loading never fails for the caller: a file
 * that is absent or unreadable gives a default record. Each test works in its own directory, set
 * as the persistent data path.
 */
#include "src/framework/save/SaveManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "src/framework/save/SaveData.h"
#include "src/framework/save/StringEncryptor.h"

namespace KW::Save {

// The tests look for this record at 0/Progress, so renaming the struct changes the paths they
// need. Keys absent from the JSON keep the defaults given here, so {"level":7} loads with the
// nickname "kitten".
struct Progress : SaveData<Progress> {
  int level = 1;
  std::string nickname = "kitten";
  std::vector<int> cleared;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Progress, level, nickname, cleared)
};

namespace {

namespace fs = std::filesystem;

// Reads bytes unchanged. A missing file gives an empty string, so callers that need the file must
// check for that.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class SaveManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* root = std::getenv("PB_TEST_TMP");
    dir = std::string(root ? root : "/tmp") + "/framework-save-" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Removed and not made again: the save code has to create the directories it needs.
    fs::remove_all(dir);
    engine::Application::SetPersistentDataPath(dir);
    engine::Log::SetConsoleEnabled(false);
    engine::Log::ClearEntries();
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string dir;
};

TEST_F(SaveManagerTest, LoadingWhatWasNeverSavedGivesADefaultAndMakesTheSlotDirectory) {
  Progress p = Progress::Load();
  EXPECT_EQ(p.level, 1);
  EXPECT_EQ(p.nickname, "kitten");
  EXPECT_TRUE(fs::is_directory(dir + "/0"));
  // A record that was never saved is a normal case, unlike a damaged file, which does warn.
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 0u);
}

TEST_F(SaveManagerTest, SaveThenLoadRestoresTheFieldsFromOneBase64Line) {
  Progress p;
  p.level = 12;
  p.nickname = "しろ";
  p.cleared = {3, 1};
  p.Save();
  std::string file = ReadAll(dir + "/0/Progress");
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(file.find('\n'), std::string::npos);
  EXPECT_EQ(file.find("しろ"), std::string::npos) << "the file is encrypted";
  // The temporary file must be gone once the save is complete.
  EXPECT_FALSE(fs::exists(dir + "/0/Progress.tmp"));

  Progress back = Progress::Load();
  EXPECT_EQ(back.level, 12);
  EXPECT_EQ(back.nickname, "しろ");
  EXPECT_EQ(back.cleared, (std::vector<int>{3, 1}));

  // The generic save of the abstract record goes to the same place.
  const SaveData<>& base = back;
  // base refers to back itself, so the level set here is the one saved through it.
  back.level = 13;
  SaveManager::SaveInSlot(base);
  EXPECT_EQ(SaveManager::LoadInSlot<Progress>().level, 13);
}

TEST_F(SaveManagerTest, ATruncatedAlteredOrForeignFileLoadsAsADefaultAndIsKeptAside) {
  Progress p;
  p.level = 40;
  p.Save();
  const std::string path = dir + "/0/Progress";
  const std::string good = ReadAll(path);
  std::string altered = good;
  // Swaps one character in the middle for another Base64 letter, so the length and the alphabet
  // stay valid. The check for 'Q' makes sure that the character really changes.
  altered[altered.size() / 2] = altered[altered.size() / 2] == 'Q' ? 'R' : 'Q';
  // The cases break at different stages: the Base64 text, the decryption, the JSON syntax and the
  // type of a field. All must end in the same way.
  struct Case {
    const char* name;
    std::string content;
  } cases[] = {
      {"truncated", good.substr(0, good.size() - 5)},
      {"altered", altered},
      {"not base64", "this is not a save file"},
      {"other key", StringEncryptor::Encrypt("{\"level\":40}", "Another-Pass!16c", "Another-Salt!16c")},
      {"not an object of the class", StringEncryptor::Encrypt("{\"level\":\"forty\"}")},
      {"not json", StringEncryptor::Encrypt("{\"level\":")},
  };
  for (const auto& c : cases) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.content;
    // Without this, a copy left by the case before could pass for this one's.
    fs::remove(path + ".damaged");
    engine::Log::ClearEntries();
    Progress back = Progress::Load();
    // The saved level was 40, so a 1 shows that nothing of the bad file was used.
    EXPECT_EQ(back.level, 1) << c.name;
    EXPECT_GE(engine::Log::Count(engine::LogLevel::Warning), 1u) << c.name;
    EXPECT_EQ(ReadAll(path + ".damaged"), c.content) << c.name;
  }
}

TEST_F(SaveManagerTest, OnlySlotZeroExists) {
  // Another slot number is ignored without an error, above zero or below it, and the current slot
  // stays 0.
  SaveManager::SetCurrentSlot(1);
  EXPECT_EQ(SaveManager::CurrentSlot(), 0);
  SaveManager::SetCurrentSlot(-1);
  EXPECT_EQ(SaveManager::CurrentSlot(), 0);
  Progress p;
  p.Save();
  EXPECT_TRUE(fs::exists(dir + "/0/Progress"));
  EXPECT_FALSE(fs::exists(dir + "/1"));
}

TEST_F(SaveManagerTest, TopLevelFilesAndPlainJsonReaders) {
  Progress p;
  p.level = 5;
  // A common save lies directly in the data directory under the name given, outside any slot.
  SaveManager::SaveCommon(p, "Shared");
  EXPECT_TRUE(fs::exists(dir + "/Shared"));
  EXPECT_EQ(SaveManager::LoadCommon<Progress>("Shared").level, 5);

  // The common save needs no slot directory, and an output stream does not make one.
  fs::create_directories(dir + "/0");
  std::ofstream(dir + "/0/Plain.json") << "{\"level\":7}";
  std::ofstream(dir + "/Top.json") << "{}";
  // Names are passed without the ending: "Plain" is read from 0/Plain.json and "Top" from Top.json
  // beside the slot directory.
  EXPECT_EQ(SaveManager::GetJson("Plain"), std::optional<std::string>("{\"level\":7}"));
  EXPECT_EQ(SaveManager::GetJsonCommon("Top"), std::optional<std::string>("{}"));
  p.Save();
  EXPECT_FALSE(SaveManager::GetJson("Progress").has_value()) << "the encrypted file is no plain JSON";
  EXPECT_EQ(SaveManager::GetFromJson<Progress>(SaveManager::GetJson("Plain"), "0/Plain").level, 7);
  // No text at all gives the default record, so the result of GetJson can be passed on unchecked.
  EXPECT_EQ(SaveManager::GetFromJson<Progress>(std::nullopt, "none").level, 1);
}

TEST_F(SaveManagerTest, DirectoriesAndTheTemporaryVideoFolder) {
  EXPECT_EQ(SaveManager::GetDirectory(), dir);
  EXPECT_EQ(SaveManager::GetDirectory(0), dir + "/0");
  EXPECT_EQ(SaveManager::GetScreenshotDirectory(0), dir + "/Screenshot/0");
  EXPECT_EQ(SaveManager::GetScreenshotDirectoryRelative(0), "Screenshot/0");
  // The path is returned ready for writing: its directory exists afterwards, but the file itself
  // is not made.
  EXPECT_EQ(SaveManager::PrepareScreenshotPath(0, "a.png"), dir + "/Screenshot/0/a.png");
  EXPECT_TRUE(fs::is_directory(dir + "/Screenshot/0"));

  const std::string video = SaveManager::GetTempDirectory() + "/Video";
  SaveManager::ClearTempVideoDirectory();  // missing: made, nothing deleted
  EXPECT_TRUE(fs::is_directory(video));
  std::ofstream(video + "/a.mp4") << "x";
  std::ofstream(video + "/b.mp4") << "y";
  fs::create_directories(video + "/keep");
  std::ofstream(video + "/keep/c.mp4") << "z";
  SaveManager::ClearTempVideoDirectory();
  EXPECT_FALSE(fs::exists(video + "/a.mp4"));
  EXPECT_FALSE(fs::exists(video + "/b.mp4"));
  EXPECT_TRUE(fs::exists(video + "/keep/c.mp4")) << "subdirectories are left alone";
}

TEST_F(SaveManagerTest, AFailedWriteLeavesThePreviousSaveAndReportsIt) {
  Progress p;
  p.level = 2;
  p.Save();
  // The child inside makes this directory non-empty, so a plain remove cannot clear it out of the
  // way either.
  fs::create_directories(dir + "/0/Progress.tmp/blocker");  // the temporary file cannot be made
  p.level = 3;
  p.Save();
  EXPECT_TRUE(engine::Log::Contains("\"0/Progress\" was not saved"));
  // The failed save stopped before it replaced the real file, so the 2 is still there and the 3
  // exists only in memory.
  EXPECT_EQ(Progress::Load().level, 2);
}

}  // namespace
}  // namespace KW::Save
