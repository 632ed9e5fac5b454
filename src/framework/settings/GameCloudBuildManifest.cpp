/*
 * Loads the manifest from the ".json" resource alone, with no fallback.
 */
#include "src/framework/settings/GameCloudBuildManifest.h"

std::optional<CloudBuildManifest> CloudBuildManifest::Load() { return LoadAs<CloudBuildManifest>(false); }
