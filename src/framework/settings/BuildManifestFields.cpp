/*
 * Finds the build manifest among the application's resources and copies its known keys into string
 * fields. LoadAs calls FindText first and then ReadFrom on a new object, handing over the resource
 * name so that a warning can tell which one was used.
 */
#include "src/framework/settings/BuildManifestFields.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace KW {

bool BuildManifestFields::ReadFrom(const std::string& text, const std::string& resource) {
  // The last argument turns parse exceptions off; malformed text yields a discarded value, which
  // fails the object check below.
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) {
    engine::Log::Warning("Build manifest: the resource \"" + resource + "\" is not a JSON object; it is not used");
    return false;
  }
  std::pair<const char*, std::string*> fields[] = {
      {"scmCommitId", &scmCommitId},
      {"scmBranch", &scmBranch},
      {"buildNumber", &buildNumber},
      {"buildStartTime", &buildStartTime},
      {"projectId", &projectId},
      {"bundleId", &bundleId},
      {"engineVersion", &engineVersion},
      {"xcodeVersion", &xcodeVersion},
      {"cloudBuildTargetName", &cloudBuildTargetName},
  };
  for (auto& [key, field] : fields) {
    auto it = json.find(key);
    // A null counts as absent and leaves the field untouched; a number such as 42 is stored as
    // "42".
    if (it == json.end() || it->is_null()) continue;
    *field = it->is_string() ? it->get<std::string>() : it->dump();
  }
  return true;
}

std::optional<std::string> BuildManifestFields::FindText(bool alsoWithoutEnding, std::string& resource) {
  // `resource` is left holding the last name tried, even when nothing is found.
  resource = std::string(RESOURCE_NAME) + ".json";
  if (auto text = engine::Resources::LoadText(resource)) return text;
  if (!alsoWithoutEnding) return std::nullopt;
  resource = RESOURCE_NAME;
  return engine::Resources::LoadText(resource);
}

}  // namespace KW
