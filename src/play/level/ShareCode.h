#pragma once
// A level as a short text code to pass around ("PB1..."): URL-safe Base64 of a compact form of
// the level (its name, world and objects, without the maker's comment), with the code's version
// and a CRC-32 of the rest. A code is read back through the level file's own checks, so a code
// gives exactly the levels a file may give.
#include <string>

#include "src/play/level/LevelFile.h"

namespace ZEB {

class ShareCode {
 public:
  static constexpr int kVersion = 1;
  static constexpr std::size_t kMaxCodeChars = 1u << 16;

  static std::string Make(const LevelFile& level);
  // False with `error` naming what is wrong ("the level code is damaged: ..."): not a level
  // code, another version, a damaged one, or one whose level a file could not hold.
  static bool Read(const std::string& code, LevelFile& out, std::string& error);
};

}  // namespace ZEB
