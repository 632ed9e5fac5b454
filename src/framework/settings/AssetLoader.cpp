/*
 * Picks the registered template names that lie under a folder, in registry order.
 */
#include "src/framework/settings/AssetLoader.h"

#include "engine/core/Resources.h"

namespace KW {

std::vector<std::string> AssetLoader::LoadObjectTemplates(const std::string& folderName) {
  std::string prefix = folderName;
  while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
  // The slash keeps "Skins" from matching "SkinsOld/Cat"; an empty folder name leaves no prefix
  // and matches each non-empty name.
  if (!prefix.empty()) prefix += "/";
  std::vector<std::string> found;
  for (const std::string& name : engine::Templates::Names())
    if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0) found.push_back(name);
  return found;
}

}  // namespace KW
