#include "src/framework/settings/GameCloudBuildManifest.h"

std::optional<CloudBuildManifest> CloudBuildManifest::Load() {
  std::string resource;
  auto text = FindText(false, resource);
  CloudBuildManifest manifest;
  if (!text || !manifest.ReadFrom(*text, resource)) return std::nullopt;
  return manifest;
}
