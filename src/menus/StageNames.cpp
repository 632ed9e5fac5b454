/*
 * Looks the title up under a key such as "stage/0007/name"; an echoed key or empty text counts as
 * missing.
 */
#include "src/menus/StageNames.h"

#include <cstdio>

#include "engine/services/Localization.h"

namespace ZEB {

std::string StageTitle(int levelId, const std::string& configuredName) {
  char key[32];
  std::snprintf(key, sizeof key, "stage/%04d/name", levelId);
  std::string text = engine::Localization::Translate(key);
  return text == key || text.empty() ? configuredName : text;
}

}  // namespace ZEB
