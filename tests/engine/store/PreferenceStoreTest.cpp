#include "engine/store/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <optional>

#include "engine/store/SaveStore.h"
#include "tests/engine/store/TempDataDir.h"

namespace engine {
namespace {

class PreferenceStoreTest : public ::testing::Test {
 protected:
  testing::TempDataDir dir;

  // Reopens the database as the next start of the game would.
  void Restart() { StoreDatabase::CloseShared(); }

  // Writes straight into the file, as an outside tool (or damage) would.
  void RawExec(const std::string& sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT leaves only this helper, not the test that called it; the test is marked
    // failed but runs on.
    ASSERT_EQ(sqlite3_open(dir.database().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
};

TEST_F(PreferenceStoreTest, AbsentKeysReadTheirDefaults) {
  EXPECT_EQ(PreferenceStore::GetInt("missing"), 0);
  EXPECT_EQ(PreferenceStore::GetInt("missing", 7), 7);
  EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("missing", 1.5f), 1.5f);
  EXPECT_EQ(PreferenceStore::GetString("missing", "x"), "x");
  EXPECT_FALSE(PreferenceStore::HasKey("missing"));
}

TEST_F(PreferenceStoreTest, ValuesSurviveARestartAndAreVisibleToAnotherConnectionAtOnce) {
  ASSERT_TRUE(PreferenceStore::SetInt("count", -42));
  ASSERT_TRUE(PreferenceStore::SetFloat("time", 123.25f));
  ASSERT_TRUE(PreferenceStore::SetString("id", "ユーザー-1"));

  // Committed before the call returned: a second connection sees it while the first is open.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(dir.database().c_str(), &other), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT value FROM preferences WHERE key='count'", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  // Read as a plain integer column by SQLite itself, so the check does not depend on the store's
  // own reading code.
  EXPECT_EQ(sqlite3_column_int(st, 0), -42);
  sqlite3_finalize(st);
  sqlite3_close(other);

  Restart();
  EXPECT_EQ(PreferenceStore::GetInt("count"), -42);
  EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("time"), 123.25f);
  EXPECT_EQ(PreferenceStore::GetString("id"), "ユーザー-1");
  // NaN is unequal even to itself, so it needs isnan; the default of 1 shows that the stored NaN
  // came back and not the fallback.
  EXPECT_TRUE(std::isnan([] {
    PreferenceStore::SetFloat("nan", NAN);
    return PreferenceStore::GetFloat("nan", 1.f);
  }()));
}

TEST_F(PreferenceStoreTest, AValueOfAnotherTypeReadsAsTheDefaultWithAWarning) {
  PreferenceStore::SetString("k", "text");
  EXPECT_EQ(PreferenceStore::GetInt("k", 5), 5);
  EXPECT_TRUE(Log::Contains("\"k\" holds a string value, not an int"));
  EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("k", 2.f), 2.f);
  EXPECT_EQ(PreferenceStore::GetString("k"), "text");  // left as it was

  PreferenceStore::SetInt("k", 3);  // a write replaces value and type
  EXPECT_EQ(PreferenceStore::GetInt("k"), 3);
  EXPECT_EQ(PreferenceStore::GetString("k", "d"), "d");
}

// A value under its own type that does not read as it (changed from outside, or carried over
// from a damaged store) is kept aside whole and removed, with one warning: the default is used,
// and the next write (a count going up) does not go over the only copy. Nothing else is touched.
TEST_F(PreferenceStoreTest, AnUnreadableValueIsKeptAsideAndTheDefaultUsed) {
  const struct {
    const char* key;
    const char* type;
    const char* value;  // as SQL
  } cases[] = {
      {"big", "int", "9999999999"}, {"blob", "int", "x'00ff'"}, {"text", "int", "'12'"},
      {"f", "float", "'1.5'"},      {"s", "string", "5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    PreferenceStore::SetInt("touch", 1);
    Restart();
    RawExec(std::string("INSERT OR REPLACE INTO preferences VALUES ('") + c.key + "', '" + c.type + "', " + c.value +
            ")");
    Log::ClearEntries();
    const std::string type = c.type;
    if (type == "int") {
      EXPECT_EQ(PreferenceStore::GetInt(c.key, -1), -1);
    } else if (type == "float") {
      EXPECT_FLOAT_EQ(PreferenceStore::GetFloat(c.key, -1.f), -1.f);
    } else {
      EXPECT_EQ(PreferenceStore::GetString(c.key, "d"), "d");
    }
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(Log::Contains("Preferences: \"" + std::string(c.key) + "\" held an unreadable " + type + " ("));
    EXPECT_TRUE(Log::Contains("the default is used, and it is kept as it was in the table damaged_values of \"" +
                              dir.database() + "\""));
    EXPECT_FALSE(PreferenceStore::HasKey(c.key));
    {
      StoreStatement kept(
          StoreDatabase::Shared(),
          std::string("SELECT count(*) FROM damaged_values WHERE from_table = 'preferences' AND key = '") + c.key +
              "' AND type = '" + type + "' AND value = " + c.value);
      ASSERT_TRUE(kept.NextRow("read the copy"));
      EXPECT_EQ(kept.ColumnInt64(0), 1) << "the copy is the value as it was";
    }
    EXPECT_EQ(PreferenceStore::GetInt("touch"), 1);
  }
  // A count over a damaged value starts again from 0, its old value kept aside.
  RawExec("INSERT OR REPLACE INTO preferences VALUES ('count', 'int', 'seven')");
  EXPECT_TRUE(PreferenceStore::IncreaseInt("count"));
  EXPECT_EQ(PreferenceStore::GetInt("count"), 1);
  StoreStatement kept(StoreDatabase::Shared(), "SELECT value FROM damaged_values WHERE key = 'count'");
  ASSERT_TRUE(kept.NextRow("read the copy"));
  EXPECT_EQ(kept.ColumnText(0), "seven");
}

TEST_F(PreferenceStoreTest, DeleteKeyAndDeleteAllLeaveTheSaveStoreAlone) {
  PreferenceStore::SetInt("a", 1);
  PreferenceStore::SetInt("b", 2);
  // The same key is used in both stores on purpose, so a deletion that reached across would remove
  // the 10 checked at the end.
  SaveStore::SaveInt("a", 10);
  PreferenceStore::DeleteKey("a");
  EXPECT_FALSE(PreferenceStore::HasKey("a"));
  EXPECT_TRUE(PreferenceStore::HasKey("b"));
  PreferenceStore::DeleteAll();
  EXPECT_FALSE(PreferenceStore::HasKey("b"));
  EXPECT_EQ(SaveStore::LoadInt("a", 0), 10);
}

// Derives from the preference fixture to share its directory, Restart and RawExec, while its tests
// run under their own suite name.
class SaveStoreTest : public PreferenceStoreTest {};

TEST_F(SaveStoreTest, IntsAndListsRoundTripAndAbsentKeysGiveTheDefault) {
  EXPECT_EQ(SaveStore::LoadInt("SelectSkinSeq", 0), 0);
  EXPECT_EQ(SaveStore::LoadIntList("UnlockedSkinNumList", {0}), std::vector<int>{0});
  ASSERT_TRUE(SaveStore::SaveInt("SelectSkinSeq", 2));
  ASSERT_TRUE(SaveStore::SaveIntList("ClearStageList", {3, 1}));
  ASSERT_TRUE(SaveStore::SaveIntList("Empty", {}));
  Restart();
  EXPECT_EQ(SaveStore::LoadInt("SelectSkinSeq", 0), 2);
  EXPECT_EQ(SaveStore::LoadIntList("ClearStageList", {}), (std::vector<int>{3, 1}));
  // A stored empty list is a value and not an absent key, so the default {9} must not appear.
  EXPECT_EQ(SaveStore::LoadIntList("Empty", {9}), std::vector<int>{});
  EXPECT_EQ(SaveStore::LoadInt("ClearStageList", -1), -1);  // a list is not an int
}

// A value of the right type that no longer reads is kept aside whole, and what still reads of
// it takes its place, once: the next clear builds on the levels 1 to 5, not on an empty list.
TEST_F(SaveStoreTest, AnUnreadableValueIsKeptAsideAndWhatStillReadsOfItTakesItsPlace) {
  SaveStore::SaveIntList("L", {1});
  const struct {
    const char* type;
    std::string value;  // as SQL
    std::vector<int> back;
  } cases[] = {
      {"int_list", "'[1,2,3,4,5}'", {1, 2, 3, 4, 5}},
      {"int_list", "'[1,'", {1}},
      {"int_list", "'[1,\"2\"]'", {1, 2}},
      {"int_list", "'[1.5]'", {7}},
      {"int_list", "'[4294967296]'", {7}},
      {"int_list", "12", {12}},
      {"int_list", "x'00ff'", {7}},
      {"int", "'12'", {12}},
      {"int", "'1 2'", {7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    Restart();
    RawExec(std::string("INSERT OR REPLACE INTO save_values VALUES ('L', '") + c.type + "', " + c.value + ")");
    const bool list = std::string(c.type) == "int_list";
    auto load = [&] { return list ? SaveStore::LoadIntList("L", {7}) : std::vector<int>{SaveStore::LoadInt("L", 7)}; };
    Log::ClearEntries();
    EXPECT_EQ(load(), c.back);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(Log::Contains(std::string("\"L\" held an unreadable ") + c.type));
    EXPECT_TRUE(Log::Contains("kept as it was in the table damaged_values of \"" + dir.database() + "\""));
    {
      StoreStatement kept(StoreDatabase::Shared(), "SELECT from_table, key, type, value = " + c.value +
                                                       " FROM damaged_values ORDER BY rowid DESC");
      ASSERT_TRUE(kept.NextRow("read the copy"));
      EXPECT_EQ(kept.ColumnText(0), "save_values");
      EXPECT_EQ(kept.ColumnText(1), "L");
      EXPECT_EQ(kept.ColumnText(2), c.type);
      EXPECT_EQ(kept.ColumnInt64(3), 1) << "the copy is the value as it was";
    }
    Restart();
    Log::ClearEntries();
    EXPECT_EQ(load(), c.back) << "what was recovered is what is stored now";
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0u);
  }
  // A value stored under the other type is no damage: it is left as it is.
  SaveStore::SaveIntList("L", {3, 1});
  EXPECT_EQ(SaveStore::LoadInt("L", -1), -1);
  EXPECT_EQ(SaveStore::LoadIntList("L", {}), (std::vector<int>{3, 1}));
}

// Lists read alike whether written by the store ("[1,2]") or by hand in any JSON spelling;
// a number beyond an int, or text that is not JSON, is refused either way.
TEST_F(SaveStoreTest, AListReadsTheSameInAnyJsonSpelling) {
  SaveStore::SaveIntList("L", {1});
  const std::pair<const char*, std::optional<std::vector<int>>> cases[] = {
      {"[]", std::vector<int>{}},
      {"[0]", std::vector<int>{0}},
      {"[2147483647,-2147483648,7]", std::vector<int>{2147483647, -2147483648, 7}},
      {"[ 1 , 2 ]", std::vector<int>{1, 2}},
      {"[-0]", std::vector<int>{0}},
      {"[1e2]", std::nullopt},
      {"[01]", std::nullopt},
      {"[2147483648]", std::nullopt},
      {"[-2147483649]", std::nullopt},
      {"[12345678901]", std::nullopt},
      {"[1,]", std::nullopt},
      {"[,1]", std::nullopt},
      {"[-]", std::nullopt},
      {"[1]]", std::nullopt},
      {"[1][2]", std::nullopt},
  };
  for (const auto& [text, list] : cases) {
    Restart();
    RawExec(std::string("INSERT OR REPLACE INTO save_values VALUES ('L', 'int_list', '") + text + "')");
    Log::ClearEntries();
    const std::vector<int> loaded = SaveStore::LoadIntList("L", {7});
    if (list) {
      EXPECT_EQ(loaded, *list) << text;
    }
    EXPECT_EQ(Log::Contains("\"L\" held an unreadable int_list"), !list.has_value()) << text;
  }
}

}  // namespace
}  // namespace engine
