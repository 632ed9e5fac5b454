/*
 * Turns terms into text in a chosen language, from one JSON file per language in the assets
 * folder. A file is read when its language is first needed, flattened into a table of
 * slash-separated terms and kept until Reload. The language comes from the app's setting, then the
 * environment, then the system locale, then the default. A missing text never fails: translation
 * falls back to the default language and then to the term itself, with one warning for each
 * language and term.
 */
#include "engine/services/Localization.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/DataFile.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using TermTable = std::map<std::string, std::string, std::less<>>;

struct LocalizationState {
  std::string setting;  // the app's choice; empty: environment and system locale
  std::map<std::string, TermTable, std::less<>> tables;
  // Keys of the language and term pairs already reported, as WarnOnce builds them.
  std::set<std::string, std::less<>> warned;
};

LocalizationState& State() {
  static LocalizationState state;
  return state;
}

// Joins nested keys with slashes: {"menu": {"play": "Play"}} gives the term "menu/play". If two
// paths give the same term, the one visited later wins.
void Flatten(const nlohmann::json& node, const std::string& prefix, const std::string& file, TermTable& out) {
  for (const auto& [key, value] : node.items()) {
    const std::string term = prefix.empty() ? key : prefix + "/" + key;
    if (value.is_object()) {
      Flatten(value, term, file, out);
    } else if (value.is_string()) {
      out[term] = value.get<std::string>();
    } else {
      Log::Warning(fmt::format("Localization: {}: the term \"{}\" is not a text; it is left out", file, term));
    }
  }
}

// The table of a language, read from its file on first use. A missing or broken file gives
// an empty table and one warning naming the file.
const TermTable& Table(std::string_view language) {
  LocalizationState& s = State();
  if (auto it = s.tables.find(language); it != s.tables.end()) return it->second;
  // The entry is made before the file is read, so a failed load leaves an empty table that is
  // found next time, without another read or warning. References to it survive later insertions,
  // as std::map does not move its elements.
  TermTable& table = s.tables[std::string(language)];
  const std::string file = Application::assetsPath() + "/i18n/" + std::string(language) + ".json";
  std::string text, why;
  if (!ReadDataFile(file, file, text, why)) {
    Log::Warning(fmt::format("Localization: no term table for language \"{}\" ({})", language, why));
    return table;
  }
  nlohmann::json root;
  if (!ParseJson(text, file, root, why)) {
    Log::Warning(fmt::format("Localization: {}; no terms loaded", why));
    return table;
  }
  if (!root.is_object()) {
    Log::Warning(fmt::format("Localization: {} is not a JSON object of terms; no terms loaded", file));
    return table;
  }
  Flatten(root, "", file, table);
  return table;
}

// The pointer leads into the cached table and holds until Reload. A term with an empty text counts
// as found; only an absent one gives null.
const std::string* Find(std::string_view language, std::string_view term) {
  const TermTable& table = Table(language);
  auto it = table.find(term);
  return it == table.end() ? nullptr : &it->second;
}

void WarnOnce(std::string_view language, std::string_view term, std::string_view fallback) {
  // A language code holds letters only, so the line break keeps two different pairs from forming
  // the same key.
  std::string key = std::string(language) + "\n" + std::string(term);
  if (!State().warned.insert(key).second) return;
  Log::Warning(
      fmt::format("Localization: the term \"{}\" has no \"{}\" translation; {} is used", term, language, fallback));
}

bool IsLanguageCode(std::string_view code) {
  if (code.size() < 2 || code.size() > 3) return false;
  for (char c : code)
    if (!std::isalpha(static_cast<unsigned char>(c))) return false;
  return true;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

// Keeps what stands before the first separator: "pt_BR.UTF-8" gives "pt". "C" and "POSIX" have the
// wrong length and give an empty string, which callers take as no language.
std::string Localization::LanguageOfLocale(std::string_view locale) {
  std::size_t end = locale.find_first_of("_-.@");
  std::string_view code = locale.substr(0, end);
  return IsLanguageCode(code) ? Lower(code) : std::string();
}

std::string Localization::SystemLanguage() {
  // The first of these that is set decides, as the C library reads them for messages.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // The first set variable ends the search even when it names no language: with LC_ALL=C and
    // LANG=de_DE the result is empty, not "de".
    if (value != nullptr && *value != '\0') return LanguageOfLocale(value);
  }
  return {};
}

std::string Localization::CurrentLanguage() {
  if (!State().setting.empty()) return State().setting;
  if (const char* env = std::getenv("PAWBRIDGE_LANGUAGE"); env != nullptr && *env != '\0') {
    // An override that is not a language code is passed over without a warning, and the system
    // locale decides.
    std::string code = LanguageOfLocale(env);
    if (!code.empty()) return code;
  }
  std::string system = SystemLanguage();
  return system.empty() ? kDefaultLanguage : system;
}

bool Localization::SetLanguage(std::string_view code) {
  if (code.empty()) {
    State().setting.clear();
    return true;
  }
  // The setting is stored in its short form, "de-AT" as "de". Whether a table exists for it is not
  // checked here; Translate falls back if there is none.
  std::string language = LanguageOfLocale(code);
  if (language.empty()) {
    Log::Warning(
        fmt::format("Localization: \"{}\" is not a language code; the language stays \"{}\"", code, CurrentLanguage()));
    return false;
  }
  State().setting = language;
  return true;
}

std::string Localization::Translate(std::string_view term, std::string_view overrideLanguage) {
  std::string language;
  if (!overrideLanguage.empty()) {
    language = LanguageOfLocale(overrideLanguage);
    if (language.empty()) {
      Log::Warning(
          fmt::format("Localization: \"{}\" is not a language code; the current language is used", overrideLanguage));
    }
  }
  if (language.empty()) language = CurrentLanguage();
  if (const std::string* text = Find(language, term)) return *text;
  // Skipped for the default language, whose table has just been searched.
  if (language != kDefaultLanguage) {
    if (const std::string* text = Find(kDefaultLanguage, term)) {
      WarnOnce(language, term, "the English text");
      return *text;
    }
  }
  WarnOnce(language, term, "the term itself");
  return std::string(term);
}

// Drops the tables and the record of warnings, so files are read again and gaps reported again.
// The app's language setting stays.
void Localization::Reload() {
  State().tables.clear();
  State().warned.clear();
}

}  // namespace engine
