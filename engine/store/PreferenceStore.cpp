#include "engine/store/PreferenceStore.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/store/KeyValueTable.h"
#include "engine/store/StoreDatabase.h"

namespace engine {
namespace {

// Built on first use, so it is ready even for a caller that runs during static initialisation.
const KeyValueTable& PreferenceTable() {
  static const KeyValueTable table("preferences");
  return table;
}

// Named before the store is first opened, so that a damaged store's preferences come back.
[[maybe_unused]] const KeyValueTable& kPreferenceTableMade = PreferenceTable();

using StoredValue = KeyValueTable::Value;

std::optional<StoredValue> ReadPreference(std::string_view key) {
  return PreferenceTable().Read(key, "read the preference \"" + std::string(key) + "\"");
}

// A value that does not read as the type asked for. Under another type's name it is the
// caller's mistake and is left as it is; under its own type (text where an int belongs, an int
// beyond an int) it is damage: it is kept aside whole and removed, so the default is used and the
// next write does not go over the only copy.
void Unreadable(std::string_view key, std::string_view wanted, const StoredValue& v) {
  if (v.type == wanted) return PreferenceTable().SalvageUnreadable("Preferences", key, v, std::nullopt, nullptr);
  Log::Warning("Preferences: \"" + std::string(key) + "\" holds a " + v.type + " value, not " +
               (wanted == "int" ? "an " : "a ") + std::string(wanted) + "; the default is used");
}

bool WritePreference(std::string_view key, const char* type, const std::function<void(StoreStatement&)>& bindValue) {
  return PreferenceTable().Write(key, type, bindValue, "save the preference \"" + std::string(key) + "\"");
}

}  // namespace

int PreferenceStore::GetInt(std::string_view key, int defaultValue) {
  auto v = ReadPreference(key);
  if (!v) return defaultValue;
  if (v->type != "int" || v->sqlType != SQLITE_INTEGER || v->integer < std::numeric_limits<int>::min() ||
      v->integer > std::numeric_limits<int>::max()) {
    Unreadable(key, "int", *v);
    return defaultValue;
  }
  return static_cast<int>(v->integer);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) {
  auto v = ReadPreference(key);
  if (!v) return defaultValue;
  // SQLite keeps a NaN as NULL: that is the one float stored without a number.
  if (v->type == "float" && v->sqlType == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
  if (v->type != "float" || (v->sqlType != SQLITE_FLOAT && v->sqlType != SQLITE_INTEGER)) {
    Unreadable(key, "float", *v);
    return defaultValue;
  }
  return static_cast<float>(v->real);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
  auto v = ReadPreference(key);
  if (!v) return std::string(defaultValue);
  if (v->type != "string" || v->sqlType != SQLITE_TEXT) {
    Unreadable(key, "string", *v);
    return std::string(defaultValue);
  }
  return v->text;
}

bool PreferenceStore::SetInt(std::string_view key, int value) {
  return WritePreference(key, "int", [&](StoreStatement& st) { st.Bind(3, static_cast<std::int64_t>(value)); });
}

bool PreferenceStore::SetFloat(std::string_view key, float value) {
  return WritePreference(key, "float", [&](StoreStatement& st) {
    if (std::isnan(value)) st.BindNull(3);
    else st.Bind(3, static_cast<double>(value));
  });
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
  return WritePreference(key, "string", [&](StoreStatement& st) { st.Bind(3, value); });
}

bool PreferenceStore::IncreaseInt(std::string_view key) {
  const StoreBatch update(StoreDatabase::Shared());
  const int value = GetInt(key, 0);
  // Without the write lock the value read may already be out of date: it is not written back.
  if (!update.writing() || value == std::numeric_limits<int>::max()) return false;
  return SetInt(key, value + 1);
}

// True for a row of any type, even one the getters would refuse; a read that failed counts as
// absent.
bool PreferenceStore::HasKey(std::string_view key) { return ReadPreference(key).has_value(); }

void PreferenceStore::DeleteKey(std::string_view key) {
  PreferenceTable().Delete(key, "delete the preference \"" + std::string(key) + "\"");
}

void PreferenceStore::DeleteAll() { PreferenceTable().DeleteAll("delete every preference"); }

}  // namespace engine
