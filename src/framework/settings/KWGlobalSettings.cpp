#include "src/framework/settings/KWGlobalSettings.h"

#include <fstream>

#include "engine/core/Application.h"
#include "engine/services/BuildSettings.h"
#include "src/framework/save/SaveCipher.h"

namespace KW {

const std::string& KWGlobalSettings::ADMIN_KEY() { return engine::BuildSettings::Get().adminKey(); }

void KWGlobalSettings::OnCreate() {
  ConfigureIsAdmin();
  engine::Application::SetSkinWeights(4);
}

void KWGlobalSettings::ConfigureIsAdmin() {
  const std::string& key = ADMIN_KEY();
  if (key.empty()) return;
  std::ifstream in(engine::Application::persistentDataPath() + ADMIN_KEY_FILE, std::ios::binary);
  if (!in) return;
  // One byte more than the key is enough to tell a longer file apart.
  std::string text(key.size() + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() == key.size() && SaveCipher::SameBytes(text.data(), key.data(), key.size())) IsAdminOnly = true;
}

bool KWGlobalSettings::IsAdminOrDevBuild() const { return IsAdminOnly || engine::Application::isDevelopmentBuild(); }

bool KWGlobalSettings::DebugKeysEnabled() {
  if (engine::Application::isDebugRun()) return true;
  KWGlobalSettings settings;  // read afresh: the key file may have come or gone
  settings.ConfigureIsAdmin();
  return settings.IsAdminOnly;
}

}  // namespace KW
