#pragma once
// The common library's reader of the build manifest.
#include <optional>

#include "src/framework/settings/BuildManifestFields.h"

namespace KW {

class CloudBuildManifest : public BuildManifestFields {
 public:
  // The manifest resource by its name with the ".json" ending, else without it; none when
  // there is neither (or it is not a JSON object).
  static std::optional<CloudBuildManifest> Load();
  // Loads the manifest and discards it.
  static void ShowAppVersion();
};

}  // namespace KW
