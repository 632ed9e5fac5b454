#include "engine/store/Salvage.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>

#include "engine/store/WalCheck.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Past this many rowids between the last row read forwards and the first read backwards, the
// rows in between are not looked up one by one; with nothing read backwards, this many after
// the last row read forwards are.
constexpr std::int64_t kMostLookups = 1'000'000, kBlindLookups = 10'000;

class Statement {
 public:
  Statement(sqlite3* db, const std::string& sql) { sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return stmt_; }
  bool ok() const { return stmt_ != nullptr; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// The columns of `table` as the fresh database made it: names from our own schema, never from
// the damaged file.
std::vector<std::string> Columns(sqlite3* db, const std::string& table) {
  std::vector<std::string> columns;
  Statement info(db, "PRAGMA table_info(\"" + table + "\")");
  while (info.ok() && sqlite3_step(info.get()) == SQLITE_ROW)
    columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1)));
  return columns;
}

// Copies one table's rows that read and that `to` has no row of (by rowid or key) yet; returns
// how many went in.
int CarryTable(sqlite3* from, sqlite3* to, const std::string& table) {
  const std::vector<std::string> columns = Columns(to, table);
  if (columns.empty()) return 0;
  std::string list, marks;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    list += ", \"" + columns[i] + "\"";
    marks += ", ?" + std::to_string(i + 2);
  }
  const std::string select = "SELECT rowid" + list + " FROM \"" + table + "\"";
  Statement insert(to, "INSERT OR IGNORE INTO \"" + table + "\" (rowid" + list + ") VALUES (?1" + marks + ")");
  if (!insert.ok()) return 0;
  std::set<std::int64_t> carried;
  int inserted = 0;
  // Steps `read` and copies its rows until it ends or meets damage; the last rowid read.
  bool toTheEnd = false;
  auto copy = [&](sqlite3_stmt* read) {
    std::optional<std::int64_t> last;
    int rc;
    while ((rc = sqlite3_step(read)) == SQLITE_ROW) {
      last = sqlite3_column_int64(read, 0);
      if (!carried.insert(*last).second) continue;
      for (int c = 0; c <= static_cast<int>(columns.size()); ++c)
        sqlite3_bind_value(insert.get(), c + 1, sqlite3_column_value(read, c));
      if (sqlite3_step(insert.get()) == SQLITE_DONE) inserted += sqlite3_changes(to);
      sqlite3_reset(insert.get());
    }
    toTheEnd = rc == SQLITE_DONE;
    return last;
  };
  Statement forwards(from, select + " ORDER BY rowid");
  if (!forwards.ok()) return 0;
  const std::optional<std::int64_t> first = copy(forwards.get());
  if (toTheEnd) return inserted;  // no damage in this table
  Statement backwards(from, select + " ORDER BY rowid DESC");
  const std::optional<std::int64_t> last = backwards.ok() ? copy(backwards.get()) : std::nullopt;
  // Between the two, each row on its own: a damaged page loses only its own rows.
  const std::int64_t low = first.value_or(0) + 1;
  const std::int64_t high = last ? *last - 1 : low + kBlindLookups;
  if (high >= low && high - low < kMostLookups) {
    Statement one(from, select + " WHERE rowid = ?1");
    for (std::int64_t id = low; one.ok() && id <= high; ++id) {
      sqlite3_bind_int64(one.get(), 1, id);
      copy(one.get());
      sqlite3_reset(one.get());
    }
  }
  return inserted;
}

// Carries the rows of the database file `copy` into `fresh`, adding to `counts`.
void CarryFrom(const std::string& copy, sqlite3* fresh, const std::vector<SalvagedTable>& tables,
               std::vector<std::pair<std::string, int>>& counts) {
  sqlite3* from = nullptr;
  if (sqlite3_open_v2(copy.c_str(), &from, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    // Without it SQLite refuses a file shorter than its header says before reading any row.
    sqlite3_exec(from, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
    sqlite3_exec(fresh, "BEGIN", nullptr, nullptr, nullptr);
    for (const SalvagedTable& table : tables) {
      if (sqlite3_exec(fresh, table.schema.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) continue;
      const int rows = CarryTable(from, fresh, table.name);
      if (rows == 0) continue;
      auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == table.name; });
      if (it == counts.end()) counts.emplace_back(table.name, rows);
      else it->second += rows;
    }
    sqlite3_exec(fresh, "COMMIT", nullptr, nullptr, nullptr);
  }
  sqlite3_close_v2(from);
}

}  // namespace

std::vector<std::pair<std::string, int>> CarryOver(const std::string& damaged, sqlite3* fresh,
                                                   const std::vector<SalvagedTable>& tables, bool laterJournalCommits) {
  std::vector<std::pair<std::string, int>> counts;
  // Copies are read, never the damaged files. First, when asked, the database with every
  // commit of its journal that still reads written in, the newest values; then the database
  // with its journal as SQLite opens them (it replays the commits before the damage into the
  // copy alone), for the rows the first could not read.
  const std::string copy = damaged + ".reading-" + std::to_string(::getpid());
  std::error_code ec;
  auto removeCopy = [&] {
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(copy + suffix, ec);
  };
  if (laterJournalCommits) {
    removeCopy();
    if (fs::exists(damaged, ec)) fs::copy_file(damaged, copy, ec);
    if (WriteEveryReadableCommit(ReadJournal(damaged + "-wal"), copy)) CarryFrom(copy, fresh, tables, counts);
  }
  removeCopy();
  for (const char* suffix : {"", "-wal"})
    if (fs::exists(damaged + suffix, ec)) fs::copy_file(damaged + suffix, copy + suffix, ec);
  CarryFrom(copy, fresh, tables, counts);
  removeCopy();
  return counts;
}

}  // namespace engine
