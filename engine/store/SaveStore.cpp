#include "engine/store/SaveStore.h"

#include <sqlite3.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/StoreDatabase.h"

namespace engine {
namespace {

constexpr std::string_view kSchema =
    "CREATE TABLE IF NOT EXISTS save_values ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL,"
    " value)";

StoreDatabase& Db() { return StoreDatabase::SharedWithTable("save_values", kSchema); }

struct StoredValue {
  std::string type;
  int sqlType = SQLITE_NULL;
  std::int64_t integer = 0;
  std::string text;
};

std::string Id(std::string_view key) { return "save_values/" + std::string(key); }

std::optional<StoredValue> Read(std::string_view key) {
  StoreStatement st(Db(), "SELECT type, value FROM save_values WHERE key = ?1");
  st.Bind(1, key);
  const bool row = st.NextRow("load the saved value \"" + std::string(key) + "\"");
  // The statement may have moved a damaged database aside: the note goes to the current one.
  Db().NoteRead(Id(key), st.failed());
  if (!row) return std::nullopt;
  return StoredValue{st.ColumnText(0), st.ColumnType(1), st.ColumnInt64(1), st.ColumnText(1)};
}

void WarnUnreadable(std::string_view key, std::string_view wanted, std::string_view why) {
  Log::Warning("Save store: \"" + std::string(key) + "\" " + std::string(why) + ", not " + std::string(wanted) +
               "; the default is used");
}

bool InIntRange(std::int64_t v) {
  return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

bool Write(std::string_view key, std::string_view type, std::int64_t* integer, const std::string* text) {
  if (!Db().MayWrite(Id(key), "save the value \"" + std::string(key) + "\"")) return false;
  StoreStatement st(Db(), "INSERT OR REPLACE INTO save_values (key, type, value) VALUES (?1, ?2, ?3)");
  st.Bind(1, key).Bind(2, type);
  if (integer) st.Bind(3, *integer);
  if (text) st.Bind(3, std::string_view(*text));
  return st.Run("save the value \"" + std::string(key) + "\"");
}

}  // namespace

int SaveStore::LoadInt(std::string_view key, int defaultValue) {
  auto v = Read(key);
  if (!v) return defaultValue;
  if (v->type != "int" || v->sqlType != SQLITE_INTEGER || !InIntRange(v->integer)) {
    WarnUnreadable(key, "an int", v->type == "int" ? "holds an unreadable value" : "holds a " + v->type);
    return defaultValue;
  }
  return static_cast<int>(v->integer);
}

std::vector<int> SaveStore::LoadIntList(std::string_view key, const std::vector<int>& defaultValue) {
  auto v = Read(key);
  if (!v) return defaultValue;
  if (v->type != "int_list" || v->sqlType != SQLITE_TEXT) {
    WarnUnreadable(key, "a list of ints", v->type == "int_list" ? "holds an unreadable value" : "holds a " + v->type);
    return defaultValue;
  }
  nlohmann::json parsed = nlohmann::json::parse(v->text, nullptr, false);
  std::vector<int> list;
  bool ok = parsed.is_array();
  for (const auto& item : ok ? parsed : nlohmann::json::array()) {
    bool fits = item.is_number_unsigned() ? item.get<std::uint64_t>() <= std::numeric_limits<int>::max()
                                          : item.is_number_integer() && InIntRange(item.get<std::int64_t>());
    if (!fits) {
      ok = false;
      break;
    }
    list.push_back(item.get<int>());
  }
  if (!ok) {
    WarnUnreadable(key, "a list of ints", "holds an unreadable value");
    return defaultValue;
  }
  return list;
}

bool SaveStore::SaveInt(std::string_view key, int value) {
  std::int64_t v = value;
  return Write(key, "int", &v, nullptr);
}

bool SaveStore::SaveIntList(std::string_view key, const std::vector<int>& value) {
  std::string text = nlohmann::json(value).dump();
  return Write(key, "int_list", nullptr, &text);
}

bool SaveStore::HasKey(std::string_view key) { return Read(key).has_value(); }

void SaveStore::DeleteKey(std::string_view key) {
  StoreStatement st(Db(), "DELETE FROM save_values WHERE key = ?1");
  st.Bind(1, key).Run("delete the saved value \"" + std::string(key) + "\"");
}

void SaveStore::DeleteAll() { Db().Exec("DELETE FROM save_values", "delete every saved value"); }

}  // namespace engine
