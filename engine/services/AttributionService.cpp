/*
 * Appends analytics events to a table of the shared store database and reads them back oldest
 * first. The connect call and both send calls end in one insert routine, which stamps the
 * wall-clock time and now and then drops the oldest rows. Writing, reading and clearing each fetch
 * the database together with the table's schema, so callers have no opening step.
 */
#include "engine/services/AttributionService.h"

#include <sqlite3.h>

#include <cctype>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/store/StoreDatabase.h"

namespace engine {
namespace {

constexpr std::string_view kSchema =
    "CREATE TABLE IF NOT EXISTS attribution_events ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " unix_ms INTEGER NOT NULL,"
    " kind TEXT NOT NULL,"
    " name TEXT NOT NULL,"
    " value TEXT)";

// A damaged store's events come back with it.
[[maybe_unused]] const bool kEventsCarriedOver = StoreDatabase::CarryOverOnDamage("attribution_events", kSchema);

StoreDatabase& Db() { return StoreDatabase::SharedWithTable("attribution_events", kSchema); }

bool IsWellFormedKey(std::string_view key) {
  if (key.size() != 32) return false;
  for (unsigned char c : key)
    if (!std::isdigit(c) && !std::isupper(c)) return false;
  return true;
}

}  // namespace

// The key is checked for its form and then dropped; every key gets the same static object. Only a
// bad key sets the flag, so a good first call does not use up the one warning.
AttributionService& AttributionService::GetInstance(std::string_view apiKey) {
  static AttributionService instance;
  static bool reported = false;
  if (!reported && !IsWellFormedKey(apiKey)) {
    reported = true;
    Log::Warning("Attribution: the API key is missing or malformed; events are still recorded locally");
  }
  return instance;
}

void AttributionService::Connect() { Record("connect", "", nullptr); }

void AttributionService::SendEvent(std::string_view eventName) { Record("event", eventName, nullptr); }

void AttributionService::SendEvent(std::string_view eventName, std::string_view eventValue) {
  Record("event", eventName, &eventValue);
}

// A null pointer means an event without a value; it is stored as NULL, which StoredEvents turns
// back into nullopt.
void AttributionService::Record(std::string_view kind, std::string_view name, const std::string_view* value) {
  auto now = std::chrono::system_clock::now();
  std::int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  StoreDatabase& db = Db();
  StoreStatement st(db, "INSERT INTO attribution_events (unix_ms, kind, name, value) VALUES (?1, ?2, ?3, ?4)");
  st.Bind(1, ms).Bind(2, kind).Bind(3, name);
  if (value) st.Bind(4, *value);
  else st.BindNull(4);
  // After a failed insert the last row id would belong to an earlier insert, so the pruning must
  // not run on it.
  if (!st.Run("record the attribution event \"" + std::string(name) + "\"")) return;
  std::int64_t id = sqlite3_last_insert_rowid(db.handle());
  // Pruning runs at each 1000th id, not on every insert. At id 101000 it deletes ids up to 1000;
  // up to id 100000 the bound is zero or less and nothing goes.
  if (id % 1000 == 0) {
    StoreStatement prune(db, "DELETE FROM attribution_events WHERE id <= ?1");
    prune.Bind(1, id - kMaxStoredEvents).Run("remove the oldest attribution events");
  }
}

std::vector<AttributionEvent> AttributionService::StoredEvents() {
  std::vector<AttributionEvent> events;
  StoreStatement st(Db(), "SELECT id, unix_ms, kind, name, value FROM attribution_events ORDER BY id");
  while (st.NextRow("read the attribution events")) {
    AttributionEvent e{st.ColumnInt64(0), st.ColumnInt64(1), st.ColumnText(2), st.ColumnText(3), std::nullopt};
    if (st.ColumnType(4) != SQLITE_NULL) e.value = st.ColumnText(4);
    events.push_back(std::move(e));
  }
  return events;
}

void AttributionService::ClearStoredEvents() {
  Db().Exec("DELETE FROM attribution_events", "remove the attribution events");
}

}  // namespace engine
