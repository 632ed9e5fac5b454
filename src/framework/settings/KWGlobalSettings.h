#pragma once
// Process-wide settings of the common library: whether this device belongs to an administrator
// (an "AdminKey.txt" in the data directory holding exactly the build's administrator key), and
// the engine quality option. The owner of the settings calls OnCreate once at start-up.
#include <string>

namespace KW {

class KWGlobalSettings {
 public:
  // The administrator key of the build settings (44 letters and digits; empty when unset, and
  // then no device is an administrator's).
  static const std::string& ADMIN_KEY();
  static constexpr const char* ADMIN_KEY_FILE = "/AdminKey.txt";

  bool IsAdminOnly = false;

  // ConfigureIsAdmin, then four bone weights per vertex for skinned meshes.
  void OnCreate();
  // Sets IsAdminOnly when the key file's whole text equals the key (no trimming); otherwise
  // leaves it as it was.
  void ConfigureIsAdmin();
  bool IsAdminOrDevBuild() const;

  // The developer's shortcut keys (next level, interstitials on and off) act only on an
  // administrator's device or in a debug run; players on a release device never meet them.
  static bool DebugKeysEnabled();
};

}  // namespace KW
