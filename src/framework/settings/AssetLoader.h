#pragma once
// Loads every scene-object template stored under a resource folder.
#include <string>
#include <vector>

namespace KW {

class AssetLoader {
 public:
  // The names of the templates under `folderName` ("Skins" holds "Skins/Cat", "Skins/Extra/Dog"),
  // in the order the template registry lists them; data assets in the folder are not templates
  // and are left out. Each name is instantiated with engine::Templates::Instantiate.
  static std::vector<std::string> LoadObjectTemplates(const std::string& folderName);
};

}  // namespace KW
