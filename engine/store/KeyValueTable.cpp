/*
 * Keeps typed values by key in one table of the shared SQLite store, and moves values that no
 * longer read into a table of damaged ones. Each operation fetches the database anew through Db
 * and runs one statement; reads are noted there under the row's id, and writes ask under the same
 * id whether they may go ahead. SalvageUnreadable reports on KeepAsideAndReplace, which copies the
 * row and then replaces or removes it within one batch.
 */
#include "engine/store/KeyValueTable.h"

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/store/StoreDatabase.h"

namespace engine {
namespace {

// `key` is not unique here, so the same key can be kept aside more than once. `value` has no
// declared type, so SQLite stores the copy with the type it had.
constexpr std::string_view kDamagedValuesSchema =
    "CREATE TABLE IF NOT EXISTS damaged_values ("
    " kept_at TEXT NOT NULL,"
    " from_table TEXT NOT NULL,"
    " key TEXT NOT NULL,"
    " type TEXT,"
    " value)";

// The variable exists for its initialiser, which names the table and its schema to the database
// during static initialisation.
[[maybe_unused]] const bool kDamagedValuesCarriedOver =
    StoreDatabase::CarryOverOnDamage(KeyValueTable::kDamagedValuesTable, kDamagedValuesSchema);

StoreDatabase& Db(const std::string& name, std::string_view schema) {
  return StoreDatabase::SharedWithTable(name, schema);
}

}  // namespace

// The schema is built from name_, so name_ must stay declared before schema_ in the class. The
// name goes into the SQL unquoted and has to be a plain identifier. `value` is left untyped so
// that SQLite does not convert what is bound, which readers rely on when they check sqlType.
KeyValueTable::KeyValueTable(std::string name)
    : name_(std::move(name)),
      schema_("CREATE TABLE IF NOT EXISTS " + name_ +
              " ("
              " key TEXT PRIMARY KEY NOT NULL,"
              " type TEXT NOT NULL,"
              " value)") {
  StoreDatabase::CarryOverOnDamage(name_, schema_);
}

std::optional<KeyValueTable::Value> KeyValueTable::Read(std::string_view key, std::string_view what) const {
  StoreStatement st(Db(name_, schema_), "SELECT type, value FROM " + name_ + " WHERE key = ?1");
  st.Bind(1, key);
  const bool row = st.NextRow(what);
  // The statement may have moved a damaged database aside: the note goes to the current one.
  Db(name_, schema_).NoteRead(Id(key), st.failed());
  // An absent row and a failed read both end here; only the note above and the log tell them
  // apart.
  if (!row) return std::nullopt;
  Value v;
  v.type = st.ColumnText(0);
  // The type is taken before the value: SQLite leaves a column's reported type undefined once a
  // read has converted it.
  v.sqlType = st.ColumnType(1);
  v.integer = st.ColumnInt64(1);
  v.real = st.ColumnDouble(1);
  v.text = st.ColumnText(1);
  return v;
}

bool KeyValueTable::Write(std::string_view key, std::string_view type,
                          const std::function<void(StoreStatement&)>& bindValue, std::string_view what) const {
  // The id must be the one Read noted, which is why both build it with Id. A refusal leaves the
  // row untouched.
  if (!Db(name_, schema_).MayWrite(Id(key), what)) return false;
  StoreStatement st(Db(name_, schema_), "INSERT OR REPLACE INTO " + name_ + " (key, type, value) VALUES (?1, ?2, ?3)");
  st.Bind(1, key).Bind(2, type);
  if (bindValue) bindValue(st);
  return st.Run(what);
}

std::string KeyValueTable::Id(std::string_view key) const { return name_ + "/" + std::string(key); }

bool KeyValueTable::KeepAsideAndReplace(std::string_view key, const Value& damaged,
                                        const std::function<void(StoreStatement&)>& bindValue) const {
  StoreDatabase& db = StoreDatabase::SharedWithTable(kDamagedValuesTable, kDamagedValuesSchema);
  const StoreBatch both(db);
  if (!both.writing()) return false;
  {
    // The row is copied inside SQL, not from `damaged`, so its value passes through no conversion.
    // The inner block ends this statement before the row is replaced.
    StoreStatement keep(db,
                        "INSERT INTO damaged_values (kept_at, from_table, key, type, value)"
                        " SELECT datetime('now', 'localtime'), ?1, key, type, value FROM " +
                            name_ + " WHERE key = ?2");
    if (!keep.Bind(1, name_).Bind(2, key).Run("keep a copy of the damaged value \"" + std::string(key) + "\""))
      return false;
  }
  // The replacement keeps the row's type name, so the next read under that type finds it.
  if (bindValue) return Write(key, damaged.type, bindValue, "replace the damaged value \"" + std::string(key) + "\"");
  Delete(key, "remove the damaged value \"" + std::string(key) + "\"");
  return true;
}

void KeyValueTable::SalvageUnreadable(std::string_view owner, std::string_view key, const Value& damaged,
                                      const std::optional<std::string>& recovered,
                                      const std::function<void(StoreStatement&)>& bindValue) const {
  // Text is cut to its first 80 bytes, so a value of 100 bytes shows 80 and "...".
  const std::string shown = damaged.sqlType == SQLITE_TEXT
                                ? "\"" + damaged.text.substr(0, 80) + (damaged.text.size() > 80 ? "..." : "") + "\""
                                : "a value of SQL type " + std::to_string(damaged.sqlType);
  // Without a recovered value the caller's binder is dropped, even when one was passed, and the
  // row is removed.
  const bool kept = KeepAsideAndReplace(key, damaged, recovered ? bindValue : nullptr);
  Log::Warning(std::string(owner) + ": \"" + std::string(key) + "\" held an unreadable " + damaged.type + " (" + shown +
               "); " +
               (recovered ? "what still reads of it, " + *recovered + ", takes its place"
                          : "nothing of it reads, and the default is used") +
               (kept ? ", and it is kept as it was in the table " + std::string(kDamagedValuesTable) + " of \"" +
                           StoreDatabase::Shared().path() + "\""
                     : "; it could not be kept aside and is left as it is"));
}

void KeyValueTable::Delete(std::string_view key, std::string_view what) const {
  StoreStatement st(Db(name_, schema_), "DELETE FROM " + name_ + " WHERE key = ?1");
  st.Bind(1, key).Run(what);
}

void KeyValueTable::DeleteAll(std::string_view what) const { Db(name_, schema_).Exec("DELETE FROM " + name_, what); }

}  // namespace engine
