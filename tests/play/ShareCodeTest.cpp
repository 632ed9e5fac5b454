// Level codes: every shipped level comes back from its code as it was (its comment aside), with
// its replay, level 1's code is short, an old code without a replay still reads, and damaged or
// foreign codes are refused by name.
#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "src/play/level/LevelFile.h"
#include "src/play/replay/Replay.h"
#include "src/play/replay/ShareCode.h"
#include "tests/support/EngineFixture.h"

namespace {

TEST(ShareCodeTest, EveryShippedLevelComesBackFromItsCodeWithAndWithoutItsReplay) {
  for (const std::string& name : engine::Resources::ListFolder("levels")) {
    SCOPED_TRACE(name);
    ZEB::LevelFile level, read;
    ZEB::Replay replay;
    std::string error;
    ASSERT_TRUE(ZEB::LevelFile::Load(name, level, error)) << error;
    const std::string stem = name.substr(name.find('/') + 1);
    const std::optional<std::string> replayFile = engine::Resources::FilePath("replays/" + stem + ".json");
    ASSERT_TRUE(replayFile);
    ASSERT_TRUE(ZEB::Replay::LoadFile(*replayFile, replay, error)) << error;
    const std::string code = ZEB::ShareCode::Make(level), withReplay = ZEB::ShareCode::Make(level, &replay);
    EXPECT_EQ(code.substr(0, 3), "PB1");
    EXPECT_EQ(withReplay.substr(0, 3), "PB2");
    level.comment.clear();
    std::optional<ZEB::Replay> carried;
    for (const std::string& c : {code, withReplay}) {
      EXPECT_EQ(c.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
                std::string::npos);
      ASSERT_TRUE(ZEB::ShareCode::Read(c, read, error, &carried)) << error;
      EXPECT_TRUE(read == level);
    }
    // The code's level is level 1 wherever it was made.
    replay.level = 1;
    ASSERT_TRUE(carried);
    EXPECT_EQ(carried->Text(), replay.Text());
    if (name == "levels/Level0001") {
      EXPECT_LE(code.size(), 110u);
      EXPECT_LE(withReplay.size(), 160u);
    }
  }
  // A number thousandths do not hold survives too.
  ZEB::LevelFile odd, read;
  odd.name = "Odd";
  odd.kitties.push_back({0.1234567f, -1e-7f});
  std::string error;
  ASSERT_TRUE(ZEB::ShareCode::Read(ZEB::ShareCode::Make(odd), read, error)) << error;
  EXPECT_TRUE(read == odd);
  // So do a replay's keys, text, touches and positions off the pixels.
  ZEB::Replay rich;
  rich.events = {{3, engine::Pointer(engine::InputEventType::PointerDown, {10.25f, -3.5f})},
                 {3, engine::KeyEvent(engine::InputEventType::KeyDown, engine::Key::F12)},
                 {9, {engine::InputEventType::Text, {}, engine::Key::Unknown, "é", true}}};
  std::optional<ZEB::Replay> carried;
  ASSERT_TRUE(ZEB::ShareCode::Read(ZEB::ShareCode::Make(odd, &rich), read, error, &carried)) << error;
  ASSERT_TRUE(carried);
  EXPECT_EQ(carried->Text(), rich.Text());
}

// A code made before codes carried replays, of level 1 as it then was.
TEST(ShareCodeTest, AVersionOneCodeStillReadsWithoutAReplay) {
  const std::string levelOneCode =
      "PB1CVRoZSBGaXJzdAEIAAf_Y687kDUAB_9jzw-_JQAHwCWAZN8rAxPXBIMw0EEEA59RqDwFA4BL3ysJAb-7AQoe3xKfUeAr90sVVz7k";
  const std::string levelOne = R"({"name": "The First", "world": 0, "objects": [
    {"kind": "floor", "x0": -3.2, "x1": -1.9, "top": 1.7},
    {"kind": "floor", "x0": -3.2, "x1": -0.5, "top": -1.2},
    {"kind": "floor", "x0": 1.2, "x1": 3.2, "top": -1.4},
    {"kind": "cat", "x": -0.15, "y": -1.537, "faceRight": true, "maxLength": 2.1},
    {"kind": "kitty", "x": -2.6, "y": 1.93},
    {"kind": "goalBox", "x": 2.4, "y": -1.4},
    {"kind": "tutorialHand", "x": -0.6, "y": -2.6, "toX": 1.4, "toY": -2.43},
    {"kind": "killZone", "top": -6}]})";
  ZEB::LevelFile level, read;
  std::string error;
  ASSERT_TRUE(ZEB::LevelFile::Parse(levelOne, "Level0001", level, error)) << error;
  std::optional<ZEB::Replay> carried = ZEB::Replay{};
  ASSERT_TRUE(ZEB::ShareCode::Read(levelOneCode, read, error, &carried)) << error;
  EXPECT_TRUE(read == level);
  EXPECT_FALSE(carried);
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
  // Replays that a file could not hold, again with the checksum right.
  ZEB::Replay noScreen, noKey;
  noScreen.screenWidth = 0;
  noKey.events = {{1, engine::KeyEvent(engine::InputEventType::KeyDown, static_cast<engine::Key>(999))}};
  const std::string withReplay = ZEB::ShareCode::Make(level, &noScreen);
  const std::pair<std::string, std::string> cases[] = {
      {"", "the level code is not one: a level code starts with \"PB1\" or \"PB2\""},
      {"https://example.org/", "the level code is not one: a level code starts with \"PB1\" or \"PB2\""},
      {"PB9" + code.substr(3), "the level code is of another version than this game reads (versions 1 to 2)"},
      // A version-1 code read as a version-2 one, and the other way round: each is refused.
      {"PB2" + code.substr(3), "the level code is damaged: its checksum does not match"},
      {"PB1" + withReplay.substr(3), "the level code is damaged: its checksum does not match"},
      {withReplay,
       "the level code's replay: field 'screen': expected [width, height], two whole numbers of pixels from 1 to "
       "16384"},
      {ZEB::ShareCode::Make(level, &noKey), "the level code is damaged: its replay is cut short or malformed"},
      {code.substr(0, 3) + "!" + code.substr(4),
       "the level code is damaged: it holds characters that no level code has, or is cut short"},
      {code.substr(0, code.size() - 6), "the level code is damaged: its checksum does not match"},
      {flipped, "the level code is damaged: its checksum does not match"},
      {ZEB::ShareCode::Make(empty), "the level code: field 'objects': a level needs at least one kitty"},
      {std::string(ZEB::ShareCode::kMaxCodeChars + 1, 'A'), "the level code is too long to be one (65537 characters)"},
  };
  for (const auto& [text, message] : cases) {
    ZEB::LevelFile read;
    std::optional<ZEB::Replay> carried = ZEB::Replay{};
    EXPECT_FALSE(ZEB::ShareCode::Read(text, read, error, &carried)) << text;
    EXPECT_EQ(error, message) << text;
    EXPECT_TRUE(read == ZEB::LevelFile{});
    EXPECT_FALSE(carried);
  }
}

}  // namespace
