/*
 * Looks up terms in per-language JSON tables and checks how the language is chosen, what a missing
 * term or table falls back to, and how many warnings that costs. Localization and the assets path
 * are static state, so the fixture resets them around each test. ScopedEnv hides the language
 * variables of the machine, and UseTables swaps the shipped tables for small ones written by the
 * test.
 */
#include "engine/services/Localization.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Sets an environment variable for the test's duration and puts the old value back.
class ScopedEnv {
 public:
  // A null value unsets the variable. The name is kept as a pointer without a copy, so it must
  // outlive this object; string literals do.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  // Empty when the variable was not set, which the destructor must tell apart from a variable set
  // to an empty text.
  std::optional<std::string> old_;
};

class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedAssets_ = Application::assetsPath();
    Localization::Reload();
    Localization::SetLanguage("");
    // Last, so that Warnings counts only what the test itself causes.
    Log::ClearEntries();
  }
  void TearDown() override {
    Application::SetAssetsPath(savedAssets_);
    Localization::SetLanguage("");
    // Drops the test's tables after the path is restored, so the next test does not translate from
    // them.
    Localization::Reload();
  }
  // A private assets folder holding the given term tables.
  void UseTables(const std::map<std::string, std::string>& files) {
    // Does not reload anything, so call it before the first Translate of a test.
    const char* tmp = std::getenv("PB_TEST_TMP");
    // One folder per test and process: CTest runs the fixture's tests side by side.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path dir =
        std::filesystem::path(tmp ? tmp : "/tmp") /
        ("localization-" + std::string(info ? info->name() : "test") + "-" + std::to_string(getpid()));
    // Removes what an earlier run with the same process number may have left.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "i18n");
    for (const auto& [name, text] : files) std::ofstream(dir / "i18n" / name) << text;
    Application::SetAssetsPath(dir.string());
  }
  std::size_t Warnings() const { return Log::Count(LogLevel::Warning); }

  // These four are members, so they are unset before SetUp runs and get their old values back only
  // after TearDown.
  ScopedEnv language_{"PAWBRIDGE_LANGUAGE", nullptr};
  ScopedEnv all_{"LC_ALL", nullptr};
  ScopedEnv messages_{"LC_MESSAGES", nullptr};
  ScopedEnv lang_{"LANG", nullptr};
  std::string savedAssets_;
};

TEST_F(LocalizationTest, ShippedTablesHoldTheSameTerms) {
  Localization::SetLanguage("en");
  EXPECT_EQ(Localization::Translate("skin/00000/name"), "Tabby");
  EXPECT_EQ(Localization::Translate("skin/00000/name", "ja"), "トラねこ");
  // A term missing from the Japanese table would fall back to the English text, and the two would
  // be equal.
  for (const char* term : {"skin/00008/desc", "ui/retry", "ui/next", "ui/clear"}) {
    EXPECT_NE(Localization::Translate(term, "ja"), Localization::Translate(term, "en")) << term;
  }
  EXPECT_EQ(Warnings(), 0u);
}

TEST_F(LocalizationTest, LanguageComesFromSettingThenEnvironmentThenLocale) {
  EXPECT_EQ(Localization::CurrentLanguage(), "en");  // nothing set anywhere
  {
    ScopedEnv lang("LANG", "ja_JP.UTF-8");
    EXPECT_EQ(Localization::CurrentLanguage(), "ja");
    ScopedEnv all("LC_ALL", "C");  // LC_ALL decides first: it names no language
    EXPECT_EQ(Localization::CurrentLanguage(), "en");
  }
  {
    ScopedEnv lang("LANG", "ja_JP.UTF-8");
    ScopedEnv own("PAWBRIDGE_LANGUAGE", "en");
    EXPECT_EQ(Localization::CurrentLanguage(), "en");
    // A language set in code beats both variables, and its case is folded: "JA" becomes "ja".
    EXPECT_TRUE(Localization::SetLanguage("JA"));
    EXPECT_EQ(Localization::CurrentLanguage(), "ja");
  }
  // A text that is not a language code is refused with one warning, and the earlier choice stays.
  // Both variables are unset again here, so "ja" can only come from SetLanguage.
  EXPECT_FALSE(Localization::SetLanguage("../../etc/passwd"));
  EXPECT_EQ(Localization::CurrentLanguage(), "ja");
  EXPECT_EQ(Warnings(), 1u);

  struct Case {
    const char* locale;
    const char* language;
  };
  // The language is the part before the region, encoding or modifier. "C" and "POSIX" name none,
  // and "e1" is refused for its digit.
  const Case cases[] = {{"ja_JP.UTF-8", "ja"}, {"en-US", "en"}, {"fil", "fil"}, {"de@euro", "de"}, {"C", ""},
                        {"POSIX", ""},         {"", ""},        {"e1_X", ""}};
  for (const Case& c : cases) EXPECT_EQ(Localization::LanguageOfLocale(c.locale), c.language) << c.locale;
}

TEST_F(LocalizationTest, MissingTermsFallBackWithOneWarningEach) {
  UseTables({{"en.json", R"({"a": "A", "group": {"b": "B"}})"}, {"ja.json", R"({"a": "あ"})"}});
  Localization::SetLanguage("ja");
  EXPECT_EQ(Localization::Translate("a"), "あ");
  // The slash steps into the nested object "group". Asking twice shows that the warning is given
  // once per term.
  EXPECT_EQ(Localization::Translate("group/b"), "B");  // English fallback
  EXPECT_EQ(Localization::Translate("group/b"), "B");
  EXPECT_EQ(Localization::Translate("nowhere"), "nowhere");  // the term itself
  EXPECT_EQ(Localization::Translate("nowhere"), "nowhere");
  EXPECT_EQ(Warnings(), 2u);
  EXPECT_TRUE(Log::Contains("group/b"));
  EXPECT_EQ(Localization::Translate("a", "en"), "A");
  EXPECT_EQ(Localization::Translate("a", "fr"), "A");  // no French table: one warning for the file
  // French adds two warnings to the earlier two: one for the absent table and one for the term
  // that fell back to English.
  EXPECT_EQ(Warnings(), 4u);
}

TEST_F(LocalizationTest, BrokenTablesAreReportedByFileAndTranslateNothing) {
  UseTables({{"en.json", R"({"a": "A", "n": 5})"}, {"ja.json", R"({"a": "あ",)"}});
  Localization::SetLanguage("ja");
  // The trailing comma spoils the whole Japanese table, so even its readable term comes from
  // English.
  EXPECT_EQ(Localization::Translate("a"), "A");
  EXPECT_TRUE(Log::Contains("ja.json: bad JSON at byte"));
  // A wrong value spoils only its own term: "a" from the same English table still translates,
  // while "n" comes back as the term itself.
  EXPECT_EQ(Localization::Translate("n", "en"), "n");
  EXPECT_TRUE(Log::Contains("the term \"n\" is not a text"));
}

}  // namespace
}  // namespace engine
