/*
 * Loads the manifest, falling back to the resource name without an ending.
 */
#include "src/framework/settings/CloudBuildManifest.h"

namespace KW {

std::optional<CloudBuildManifest> CloudBuildManifest::Load() { return LoadAs<CloudBuildManifest>(true); }

void CloudBuildManifest::ShowAppVersion() { (void)Load(); }

}  // namespace KW
