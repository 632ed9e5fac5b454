#include "engine/store/PreferenceStore.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/store/StoreDatabase.h"

namespace engine {
namespace {

constexpr std::string_view kSchema =
    "CREATE TABLE IF NOT EXISTS preferences ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL,"
    " value)";

StoreDatabase& Db() { return StoreDatabase::SharedWithTable("preferences", kSchema); }

struct StoredValue {
  std::string type;
  int sqlType = SQLITE_NULL;
  std::int64_t integer = 0;
  double real = 0;
  std::string text;
};

std::string Id(std::string_view key) { return "preferences/" + std::string(key); }

std::optional<StoredValue> Read(std::string_view key) {
  StoreStatement st(Db(), "SELECT type, value FROM preferences WHERE key = ?1");
  st.Bind(1, key);
  const bool row = st.NextRow("read the preference \"" + std::string(key) + "\"");
  Db().NoteRead(Id(key), st.failed());
  if (!row) return std::nullopt;
  StoredValue v;
  v.type = st.ColumnText(0);
  v.sqlType = st.ColumnType(1);
  v.integer = st.ColumnInt64(1);
  v.real = st.ColumnDouble(1);
  v.text = st.ColumnText(1);
  return v;
}

void WarnUnreadable(std::string_view key, std::string_view wanted, const StoredValue& v) {
  Log::Warning("Preferences: \"" + std::string(key) + "\" holds " +
               (v.type == wanted ? "an unreadable " + v.type + " value" : "a " + v.type + " value") + ", not " +
               (wanted == "int" ? "an " : "a ") + std::string(wanted) + "; the default is used");
}

template <typename Bind>
bool Write(std::string_view key, const char* type, Bind bindValue) {
  if (!Db().MayWrite(Id(key), "save the preference \"" + std::string(key) + "\"")) return false;
  StoreStatement st(Db(), "INSERT OR REPLACE INTO preferences (key, type, value) VALUES (?1, ?2, ?3)");
  st.Bind(1, key).Bind(2, std::string_view(type));
  bindValue(st);
  return st.Run("save the preference \"" + std::string(key) + "\"");
}

}  // namespace

int PreferenceStore::GetInt(std::string_view key, int defaultValue) {
  auto v = Read(key);
  if (!v) return defaultValue;
  if (v->type != "int" || v->sqlType != SQLITE_INTEGER || v->integer < std::numeric_limits<int>::min() ||
      v->integer > std::numeric_limits<int>::max()) {
    WarnUnreadable(key, "int", *v);
    return defaultValue;
  }
  return static_cast<int>(v->integer);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) {
  auto v = Read(key);
  if (!v) return defaultValue;
  // SQLite keeps a NaN as NULL: that is the one float stored without a number.
  if (v->type == "float" && v->sqlType == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
  if (v->type != "float" || (v->sqlType != SQLITE_FLOAT && v->sqlType != SQLITE_INTEGER)) {
    WarnUnreadable(key, "float", *v);
    return defaultValue;
  }
  return static_cast<float>(v->real);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
  auto v = Read(key);
  if (!v) return std::string(defaultValue);
  if (v->type != "string" || v->sqlType != SQLITE_TEXT) {
    WarnUnreadable(key, "string", *v);
    return std::string(defaultValue);
  }
  return v->text;
}

bool PreferenceStore::SetInt(std::string_view key, int value) {
  return Write(key, "int", [&](StoreStatement& st) { st.Bind(3, static_cast<std::int64_t>(value)); });
}

bool PreferenceStore::SetFloat(std::string_view key, float value) {
  return Write(key, "float", [&](StoreStatement& st) {
    if (std::isnan(value))
      st.BindNull(3);
    else
      st.Bind(3, static_cast<double>(value));
  });
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
  return Write(key, "string", [&](StoreStatement& st) { st.Bind(3, value); });
}

bool PreferenceStore::HasKey(std::string_view key) { return Read(key).has_value(); }

void PreferenceStore::DeleteKey(std::string_view key) {
  StoreStatement st(Db(), "DELETE FROM preferences WHERE key = ?1");
  st.Bind(1, key).Run("delete the preference \"" + std::string(key) + "\"");
}

void PreferenceStore::DeleteAll() { Db().Exec("DELETE FROM preferences", "delete every preference"); }

}  // namespace engine
