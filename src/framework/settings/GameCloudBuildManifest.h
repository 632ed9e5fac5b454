#pragma once
// The game's own reader of the build manifest, at the top level of its code (outside any
// namespace, beside the common library's KW::CloudBuildManifest). It tries only the resource
// name with the ".json" ending.
#include <optional>

#include "src/framework/settings/BuildManifestFields.h"

class CloudBuildManifest : public KW::BuildManifestFields {
 public:
  static std::optional<CloudBuildManifest> Load();
};
