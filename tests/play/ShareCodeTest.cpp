// Level codes: every shipped level comes back from its code as it was (its comment aside),
// level 1's code is short, and damaged or foreign codes are refused by name.
#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "src/play/level/LevelFile.h"
#include "src/play/level/ShareCode.h"
#include "tests/support/EngineFixture.h"

namespace {

TEST(ShareCodeTest, EveryShippedLevelComesBackFromItsCode) {
  for (const std::string& name : engine::Resources::ListFolder("levels")) {
    SCOPED_TRACE(name);
    ZEB::LevelFile level, read;
    std::string error;
    ASSERT_TRUE(ZEB::LevelFile::Load(name, level, error)) << error;
    const std::string code = ZEB::ShareCode::Make(level);
    EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos);
    ASSERT_TRUE(ZEB::ShareCode::Read(code, read, error)) << error;
    level.comment.clear();
    EXPECT_TRUE(read == level);
    if (name == "levels/Level0001") {
      EXPECT_LE(code.size(), 400u);
    }
  }
  // A number thousandths do not hold survives too.
  ZEB::LevelFile odd, read;
  odd.name = "Odd";
  odd.kitties.push_back({0.1234567f, -1e-7f});
  std::string error;
  ASSERT_TRUE(ZEB::ShareCode::Read(ZEB::ShareCode::Make(odd), read, error)) << error;
  EXPECT_TRUE(read == odd);
}

TEST(ShareCodeTest, DamagedAndForeignCodesAreRefusedByName) {
  ZEB::LevelFile level;
  std::string error;
  ASSERT_TRUE(ZEB::LevelFile::Load("levels/Level0001", level, error)) << error;
  const std::string code = ZEB::ShareCode::Make(level);
  std::string flipped = code;
  flipped[10] = flipped[10] == 'A' ? 'B' : 'A';
  // A level that a file could not hold: its one kitty taken out, keeping the checksum right.
  ZEB::LevelFile empty = level;
  empty.kitties.clear();
  const std::pair<std::string, std::string> cases[] = {
      {"", "the level code is not one: a level code starts with \"PB1\""},
      {"https://example.org/", "the level code is not one: a level code starts with \"PB1\""},
      {"PB9" + code.substr(3), "the level code is of another version than this game reads (version 1)"},
      {code.substr(0, 3) + "!" + code.substr(4),
       "the level code is damaged: it holds characters that no level code has, or is cut short"},
      {code.substr(0, code.size() - 6), "the level code is damaged: its checksum does not match"},
      {flipped, "the level code is damaged: its checksum does not match"},
      {ZEB::ShareCode::Make(empty), "the level code: field 'objects': a level needs at least one kitty"},
      {std::string(ZEB::ShareCode::kMaxCodeChars + 1, 'A'), "the level code is too long to be one (65537 characters)"},
  };
  for (const auto& [text, message] : cases) {
    ZEB::LevelFile read;
    EXPECT_FALSE(ZEB::ShareCode::Read(text, read, error)) << text;
    EXPECT_EQ(error, message) << text;
    EXPECT_TRUE(read == ZEB::LevelFile{});
  }
}

}  // namespace
