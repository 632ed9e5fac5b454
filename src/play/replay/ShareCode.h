#pragma once
// A level as a short text code to pass around ("PB2..."): URL-safe Base64 of a compact form of
// the level (its name, world and objects, without the maker's comment) and of the author's
// clearing replay, with the code's version and a CRC-32 of the rest. A level without a replay
// gets a version-1 code ("PB1..."), which older games read too. A code is read back through the
// level and replay files' own checks, so a code gives exactly what files may give.
#include <optional>
#include <string>

#include "src/play/level/LevelFile.h"
#include "src/play/replay/Replay.h"

namespace ZEB {

class ShareCode {
 public:
  static constexpr int kVersion = 2;
  static constexpr std::size_t kMaxCodeChars = 1u << 16;

  // `replay`, when given, is the level's solution (played as level 1).
  static std::string Make(const LevelFile& level, const Replay* replay = nullptr);
  // False with `error` naming what is wrong ("the level code is damaged: ..."): not a level
  // code, another version, a damaged one, or one whose level or replay a file could not hold.
  // `replay`, when given, gets the code's replay (none from a version-1 code).
  static bool Read(const std::string& code, LevelFile& out, std::string& error,
                   std::optional<Replay>* replay = nullptr);
};

}  // namespace ZEB
