#pragma once
// The nine text fields of the build manifest that the build service embeds in the application,
// shared by the common library's CloudBuildManifest and the game's own.
#include <optional>
#include <string>

namespace KW {

class BuildManifestFields {
 public:
  static constexpr const char* RESOURCE_NAME = "build-manifest";

  const std::string& ScmCommitId() const { return scmCommitId; }
  const std::string& ScmBranch() const { return scmBranch; }
  const std::string& BuildNumber() const { return buildNumber; }
  const std::string& BuildStartTime() const { return buildStartTime; }
  const std::string& ProjectId() const { return projectId; }
  const std::string& BundleId() const { return bundleId; }
  const std::string& EngineVersion() const { return engineVersion; }
  const std::string& XCodeVersion() const { return xcodeVersion; }
  const std::string& CloudBuildTargetName() const { return cloudBuildTargetName; }

 protected:
  // Fills the fields from manifest JSON, matched by key (absent keys stay empty, numbers keep
  // their text). False, with a warning naming the resource, when the text is not a JSON object.
  bool ReadFrom(const std::string& text, const std::string& resource);
  // The text of the manifest resource: with the ".json" ending, then (if allowed) without.
  static std::optional<std::string> FindText(bool alsoWithoutEnding, std::string& resource);
  // The manifest read into a T (a reader deriving from this one); none when the resource is
  // missing or not a JSON object.
  template <class T>
  static std::optional<T> LoadAs(bool alsoWithoutEnding) {
    std::string resource;
    auto text = FindText(alsoWithoutEnding, resource);
    T manifest;
    if (!text || !manifest.ReadFrom(*text, resource)) return std::nullopt;
    return manifest;
  }

  std::string scmCommitId, scmBranch, buildNumber, buildStartTime, projectId, bundleId, engineVersion, xcodeVersion,
      cloudBuildTargetName;
};

}  // namespace KW
