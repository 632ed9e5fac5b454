#pragma once
// The cleared marks of levels that are not shipped ones (a --levels folder, a level code): one
// save-store key a level, "ClearedLevelFile/" + the level's content key (LevelSource::ContentKey),
// so they never touch the shipped levels' "ClearStageList".
#include <string>

namespace ZEB {

class LevelFileClears {
 public:
  static constexpr const char* KEY_PREFIX = "ClearedLevelFile/";
  static bool IsCleared(const std::string& contentKey);
  static void MarkCleared(const std::string& contentKey);
};

}  // namespace ZEB
