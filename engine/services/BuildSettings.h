#pragma once
// Settings of the build: the ad application key, the attribution API key, the save-file
// password and salt, and the administrator key. They come from settings/build-settings.json in
// the assets folder (shipped with development values) and each can be overridden by an
// environment variable. Values are checked for their form; a missing or malformed one is
// reported by the name of the setting and where it came from, never by its value, and reads as
// empty. Nothing here ever writes a value to the log or to any output.
#include <functional>
#include <string>

namespace engine {

class BuildSettings {
 public:
  static constexpr const char* kRelativePath = "settings/build-settings.json";

  // The settings of this run, loaded on first use.
  static const BuildSettings& Get();
  // Forgets the loaded settings; the next Get() reads file and environment again (tests).
  static void Reload();

  // Reads a settings file and an environment (a lookup giving null for an unset variable).
  using EnvLookup = std::function<const char*(const char*)>;
  static BuildSettings Load(const std::string& file, const EnvLookup& env);

  const std::string& adAppKey() const { return adAppKey_; }                    // 8 lower-case hex digits
  const std::string& attributionApiKey() const { return attributionApiKey_; }  // 32 of A-Z, 0-9
  const std::string& savePassword() const { return savePassword_; }            // 16 printable characters
  const std::string& saveSalt() const { return saveSalt_; }                    // 16 printable characters
  const std::string& adminKey() const { return adminKey_; }                    // 44 letters and digits

 private:
  std::string adAppKey_, attributionApiKey_, savePassword_, saveSalt_, adminKey_;
};

}  // namespace engine
