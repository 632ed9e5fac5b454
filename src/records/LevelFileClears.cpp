/*
 * Keeps one integer per level content key, where 1 means cleared; an empty key is neither looked
 * up nor stored.
 */
#include "src/records/LevelFileClears.h"

#include "engine/store/SaveStore.h"

namespace ZEB {

bool LevelFileClears::IsCleared(const std::string& contentKey) {
  return !contentKey.empty() && engine::SaveStore::LoadInt(KEY_PREFIX + contentKey, 0) == 1;
}

void LevelFileClears::MarkCleared(const std::string& contentKey) {
  // An existing mark is not written again.
  if (!contentKey.empty() && !IsCleared(contentKey)) engine::SaveStore::SaveInt(KEY_PREFIX + contentKey, 1);
}

}  // namespace ZEB
