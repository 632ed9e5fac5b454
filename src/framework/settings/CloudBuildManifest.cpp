#include "src/framework/settings/CloudBuildManifest.h"

namespace KW {

std::optional<CloudBuildManifest> CloudBuildManifest::Load() {
  std::string resource;
  auto text = FindText(true, resource);
  CloudBuildManifest manifest;
  if (!text || !manifest.ReadFrom(*text, resource)) return std::nullopt;
  return manifest;
}

void CloudBuildManifest::ShowAppVersion() { (void)Load(); }

}  // namespace KW
