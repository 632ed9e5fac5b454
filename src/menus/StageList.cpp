/*
 * Builds the list of stages and works out which are cleared, from one of two sources: the
 * configuration and save data for shipped levels, or the level files and their own cleared marks.
 * A stage's place in the list gives its level id, so the entries passed to ClearedStageIds must
 * keep the order StageEntries made.
 */
#include "src/menus/StageList.h"

#include "src/menus/StageNames.h"
#include "src/play/level/Config.h"
#include "src/play/level/LevelFile.h"
#include "src/play/level/LevelSource.h"
#include "src/records/LevelFileClears.h"
#include "src/records/SaveData.h"

namespace ZEB {

std::vector<StageEntry> StageEntries() {
  std::vector<StageEntry> entries;
  const std::vector<std::string> names = LevelSource::Names();
  if (LevelSource::IsShipped()) {
    const std::vector<StageParams>& stages = Config().stageParamsList;
    for (std::size_t i = 0; i < stages.size(); ++i)
      entries.push_back({i < names.size() ? names[i] : "", StageTitle(static_cast<int>(i) + 1, stages[i].name),
                         stages[i].image, "", -1});
    return entries;
  }
  for (const std::string& name : names) {
    LevelFile level;
    std::string error;
    // A level that fails to load still gets an entry; dropping it would shift the ids of the
    // levels after it.
    if (!LevelSource::Load(name, level, error)) {
      entries.push_back({name, name, "", "", -1});  // shown by its file's name, without a picture
      continue;
    }
    // The same key names the picture and finds the cleared mark.
    const std::string key = LevelSource::ContentKey(level);
    entries.push_back({name, level.name, "Stage/File/" + key, key, level.world});
  }
  return entries;
}

std::vector<int> ClearedStageIds(const std::vector<StageEntry>& entries) {
  if (LevelSource::IsShipped()) {
    SaveData* save = SaveData::Ins();
    if (!save) return {};
    // Loaded again first, so that the list read next comes from the stored data.
    save->LoadData();
    return save->ClearStageList();
  }
  std::vector<int> ids;
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (LevelFileClears::IsCleared(entries[i].contentKey)) ids.push_back(static_cast<int>(i) + 1);
  return ids;
}

}  // namespace ZEB
