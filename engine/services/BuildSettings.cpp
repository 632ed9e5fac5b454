/*
 * Loads five settings from a JSON file and the environment, checks the form of each and keeps the
 * result for the run. A table in Load ties each JSON key to its environment variable, its field
 * and its check, and one loop treats them all alike. A problem is logged and loading goes on, so
 * callers must expect empty values.
 */
#include "engine/services/BuildSettings.h"

#include <cctype>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/DataFile.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Characters go through unsigned char because the ctype functions are undefined for negative
// values other than EOF.
bool AllOf(const std::string& v, std::size_t length, int (*isPart)(int)) {
  if (v.size() != length) return false;
  for (unsigned char c : v)
    if (!isPart(c)) return false;
  return true;
}
int IsLowerHex(int c) { return std::isdigit(c) || (c >= 'a' && c <= 'f'); }
int IsUpperOrDigit(int c) { return std::isdigit(c) || std::isupper(c); }
int IsVisibleAscii(int c) { return c > 0x20 && c < 0x7f; }
int IsLetterOrDigit(int c) { return std::isalnum(c); }

// One row of the table in Load. The check is a plain function pointer, so its lambda cannot
// capture; the form text completes the "is not ..." messages.
struct Setting {
  const char* key;
  const char* env;
  std::string BuildSettings::*field;
  bool (*valid)(const std::string&);
  const char* form;
};

std::unique_ptr<BuildSettings>& Loaded() {
  static std::unique_ptr<BuildSettings> s;
  return s;
}

}  // namespace

const BuildSettings& BuildSettings::Get() {
  auto& s = Loaded();
  if (!s) {
    s = std::make_unique<BuildSettings>(
        Load(Application::assetsPath() + "/" + kRelativePath, [](const char* name) { return std::getenv(name); }));
  }
  return *s;
}

// Destroys the loaded object, so a reference taken from Get() earlier must not be used afterwards.
void BuildSettings::Reload() { Loaded().reset(); }

BuildSettings BuildSettings::Load(const std::string& file, const EnvLookup& env) {
  // The table sits inside this member function because the pointers name private fields. A new
  // setting needs a row here as well as its field and getter.
  const Setting settings[] = {
      {"adAppKey", "PAWBRIDGE_AD_APP_KEY", &BuildSettings::adAppKey_,
       [](const std::string& v) { return AllOf(v, 8, IsLowerHex); }, "8 lower-case hexadecimal digits"},
      {"attributionApiKey", "PAWBRIDGE_ATTRIBUTION_API_KEY", &BuildSettings::attributionApiKey_,
       [](const std::string& v) { return AllOf(v, 32, IsUpperOrDigit); }, "32 upper-case letters and digits"},
      {"savePassword", "PAWBRIDGE_SAVE_PASSWORD", &BuildSettings::savePassword_,
       [](const std::string& v) { return AllOf(v, 16, IsVisibleAscii); }, "16 letters, digits and punctuation marks"},
      {"saveSalt", "PAWBRIDGE_SAVE_SALT", &BuildSettings::saveSalt_,
       [](const std::string& v) { return AllOf(v, 16, IsVisibleAscii); }, "16 letters, digits and punctuation marks"},
      {"adminKey", "PAWBRIDGE_ADMIN_KEY", &BuildSettings::adminKey_,
       [](const std::string& v) { return AllOf(v, 44, IsLetterOrDigit); }, "44 letters and digits"},
  };

  BuildSettings result;
  nlohmann::json json = nlohmann::json::object();
  std::string text, why;
  if (!ReadDataFile(file, file, text, why)) {
    Log::Error("Build settings: the file \"" + file + "\" cannot be read (" + why +
               "); only environment variables are used");
  } else {
    // The file holds secrets: the message names the place of a fault, never the text read.
    if (!ParseJson(text, "the file \"" + file + "\"", json, why, false)) {
      Log::Error("Build settings: " + why + "; only environment variables are used");
      // Back to an empty object, so that every key below counts as absent and the environment can
      // still supply it.
      json = nlohmann::json::object();
    } else if (!json.is_object()) {
      Log::Error("Build settings: the file \"" + file +
                 "\" does not hold a JSON object; only environment "
                 "variables are used");
      json = nlohmann::json::object();
    }
  }

  for (const Setting& s : settings) {
    std::string value;
    auto it = json.find(s.key);
    // The type is tested before the text is taken, since get on a number or null would throw.
    if (it != json.end() && it->is_string() && s.valid(it->get<std::string>())) {
      value = it->get<std::string>();
    } else if (it != json.end()) {
      Log::Error(std::string("Build settings: \"") + s.key + "\" in \"" + file + "\" is not " + s.form +
                 "; it is not used");
    }
    const char* fromEnv = env ? env(s.env) : nullptr;
    // An empty variable counts as unset. A valid one replaces the file's value; a malformed one is
    // reported and the file's value stays.
    if (fromEnv && *fromEnv) {
      if (s.valid(fromEnv)) value = fromEnv;
      else
        Log::Error(std::string("Build settings: the environment variable ") + s.env + " is not " + s.form +
                   "; it is not used");
    }
    // Reached with nothing usable from either source, so a malformed file value with no override
    // is logged twice: once for its form and once here as not set.
    if (value.empty())
      Log::Error(std::string("Build settings: \"") + s.key + "\" is not set (in \"" + file + "\" or " + s.env + ")");
    result.*(s.field) = value;
  }
  return result;
}

}  // namespace engine
