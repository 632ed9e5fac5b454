#pragma once
// The localisation service: translations of terms ("skin/00012/name") from term tables in the
// assets folder, i18n/<language>.json (a JSON object of term -> text; nested objects join
// their keys with "/"). The language is the one set here (the app's setting), else the
// environment variable PAWBRIDGE_LANGUAGE, else the system locale (LC_ALL, LC_MESSAGES,
// LANG: "ja_JP.UTF-8" gives "ja"), else English. A term missing from the language's table
// falls back to English, then to the term itself, with one warning per term and language.
#include <string>
#include <string_view>

namespace engine {

class Localization {
 public:
  static constexpr const char* kDefaultLanguage = "en";

  // The translation of term, in overrideLanguage when one is given.
  static std::string Translate(std::string_view term, std::string_view overrideLanguage = {});

  // The language in use, as a lower-case code ("en", "ja").
  static std::string CurrentLanguage();
  // Sets the language (the app's setting); an empty code goes back to the environment and the
  // system locale. A code that is not 2 or 3 letters is refused with a warning.
  static bool SetLanguage(std::string_view code);
  // The language of the system locale variables, or "" when none names one ("C", "POSIX").
  static std::string SystemLanguage();

  // "ja_JP.UTF-8" -> "ja", "en-US" -> "en"; "" for anything that does not start with 2 or 3
  // letters followed by nothing, "_", "-", "." or "@".
  static std::string LanguageOfLocale(std::string_view locale);

  // Forgets the loaded tables and the warnings given, so the next call reads the files again.
  static void Reload();
};

}  // namespace engine
