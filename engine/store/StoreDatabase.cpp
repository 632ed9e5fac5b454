#include "engine/store/StoreDatabase.h"

#include <sqlite3.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/store/Salvage.h"
#include "engine/store/WalCheck.h"

namespace engine {
namespace {

std::unique_ptr<StoreDatabase>& SharedSlot() {
  static std::unique_ptr<StoreDatabase> db;
  return db;
}

std::vector<SalvagedTable>& CarriedTables() {
  static std::vector<SalvagedTable> tables;
  return tables;
}

bool& SharedInMemory() {
  static bool inMemory = false;
  return inMemory;
}

// Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff
// is 11, SQLITE_CORRUPT.
bool IsDamageCode(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Must run before the connection is closed or used again, as SQLite's message describes its latest
// call. Without a connection the text comes from the code alone.
std::string ErrorText(sqlite3* db, int rc) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  int primary = rc & 0xff;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
    text += " (another copy of the game is using the same data directory)";
  return text;
}

// Local time to the second, so two tags made within one second are equal; MoveAside numbers its
// names for that case.
std::string TimeTag() {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return buf;
}

// The error_code form does not throw: a path that cannot be examined counts as absent.
bool Exists(const std::string& p) {
  std::error_code ec;
  return std::filesystem::exists(p, ec);
}

}  // namespace

StoreDatabase& StoreDatabase::Shared() {
  auto& slot = SharedSlot();
  // Opening makes the directory; every store access comes here, and a stat each time is slow.
  std::string path = SharedInMemory() ? kMemoryPath : Application::persistentDataPathUnmade() + "/" + kFileName;
  // A changed data directory closes the old database before the new one opens. References returned
  // earlier are dead from then on, so callers fetch the database for each use.
  if (!slot || slot->path() != path) {
    slot.reset();
    slot = std::make_unique<StoreDatabase>(path);
  }
  return *slot;
}

void StoreDatabase::CloseShared() { SharedSlot().reset(); }

void StoreDatabase::KeepSharedInMemory() {
  // The flag is set before closing so that the next Shared() opens in memory; nothing sets it
  // back.
  SharedInMemory() = true;
  CloseShared();
}

StoreDatabase::StoreDatabase(std::string path) : path_(std::move(path)) {
  if (path_ == kMemoryPath) {
    inMemory_ = true;
    sqlite3_open_v2(kMemoryPath, &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_extended_result_codes(db_, 1);
    return;
  }
  std::optional<std::string> journalFault;
  if (!CheckFilesBeforeOpening(journalFault)) return;
  if (journalFault) {
    // Not opened first: SQLite would drop the journal's later commits and soon write over them.
    StartOver(*journalFault, true);
  } else {
    if (!OpenFile()) return;
    if (auto fault = CheckHealth()) StartOver(*fault);
  }
  // Every write is its own transaction, on disk before the call returns.
  if (!inMemory_) Exec("PRAGMA synchronous=FULL", "set the durability of the database");
}

StoreDatabase::~StoreDatabase() { Close(); }

bool StoreDatabase::CheckFilesBeforeOpening(std::optional<std::string>& journalFault) {
  const std::string wal = path_ + "-wal";
  // SQLite cannot keep its journal or its shared memory in anything but a file: the store would
  // fail at every statement.
  for (const std::string& companion : {wal, path_ + "-shm"}) {
    std::error_code ec;
    const auto status = std::filesystem::status(companion, ec);
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
      OpenInMemory("\"" + companion + "\" is not a file");
      return false;
    }
  }
  if (const JournalReading journal = ReadJournal(wal); journal.fault && journal.laterCommits > 0 && Exists(path_)) {
    // Commits past the damage still read: the store is treated as damaged, and they are carried over.
    journalFault = "its journal: " + *journal.fault;
  } else if (journal.fault) {
    // SQLite would drop those commits in silence and soon write over them: keep a copy.
    std::string aside = wal + ".damaged-" + TimeTag();
    std::error_code ec;
    std::filesystem::copy_file(wal, aside, ec);
    Log::Error("Store: the journal \"" + wal + "\" is damaged (" + *journal.fault + ")" +
               (ec ? std::string("; it could not be copied aside: ") + ec.message()
                   : "; a copy was kept as \"" + aside + "\""));
  }
  std::error_code ec;
  if (Exists(path_) && std::filesystem::file_size(path_, ec) == 0 && !ec &&
      (!Exists(wal) || std::filesystem::file_size(wal, ec) == 0))
    Log::Warning("Store: the database \"" + path_ + "\" is an empty file; the records start empty");
  return true;
}

void StoreDatabase::CreateFile() {
  // Made whole under another name, then linked into place (link never replaces a file that
  // another game made meanwhile): a store file of zero bytes is never the game's own doing.
  const std::string fresh = path_ + ".new-" + std::to_string(::getpid());
  std::error_code ec;
  std::filesystem::remove(fresh, ec);
  sqlite3* db = nullptr;
  bool made = sqlite3_open_v2(fresh.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
              sqlite3_exec(db, "CREATE TABLE store_created (x); DROP TABLE store_created", nullptr, nullptr, nullptr) ==
                  SQLITE_OK;
  sqlite3_close_v2(db);
  if (made) ::link(fresh.c_str(), path_.c_str());
  std::filesystem::remove(fresh, ec);
}

bool StoreDatabase::OpenFile() {
  std::filesystem::path parent = std::filesystem::path(path_).parent_path();
  if (!parent.empty()) EnsureDirectory(parent.string());
  if (!Exists(path_)) CreateFile();
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    // The text is copied before Close, which ends the connection that owns it.
    std::string why = ErrorText(db_, rc);
    Close();
    OpenInMemory("it cannot be opened: " + why);
    return false;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  return true;
}

std::optional<std::string> StoreDatabase::CheckHealth() {
  // journal_mode reads the header (a file that is not a database fails here); quick_check walks
  // every page (a truncated or scribbled file fails there).
#ifdef __EMSCRIPTEN__
  // The browser's file system has no shared memory for a write-ahead log.
  const char* steps[] = {"PRAGMA journal_mode=DELETE", "PRAGMA quick_check"};
#else
  const char* steps[] = {"PRAGMA journal_mode=WAL", "PRAGMA quick_check"};
#endif
  // The first row of each step is enough: quick_check answers a single "ok" or begins with a
  // fault.
  for (const char* sql : steps) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
    std::string firstRow;
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(stmt);
      if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        firstRow = text ? reinterpret_cast<const char*>(text) : "";
        rc = SQLITE_OK;
      }
    }
    // Taken before the next SQLite call, which may replace the message.
    std::string error = rc == SQLITE_OK || rc == SQLITE_DONE ? std::string() : ErrorText(db_, rc);
    sqlite3_finalize(stmt);
    if (IsDamageCode(rc)) return error;
    if (!error.empty()) {
      // Busy or an I/O fault: the file may well be sound, so it is left where it is.
      Log::Error("Store: could not check the database \"" + path_ + "\": " + error);
      return std::nullopt;
    }
    // The row of journal_mode is not compared: a file that stays in another mode is not damaged.
    if (std::string_view(sql) == "PRAGMA quick_check" && firstRow != "ok") return firstRow;
  }
  // A file cut short by less than a page passes quick_check; SQLite never leaves a part page.
  std::error_code ec;
  // With pages of 4096 bytes, a size of 12288 leaves no remainder, while 12000 leaves 3808 and
  // counts as damage. When the size or the page size cannot be had, the test is skipped.
  const auto size = std::filesystem::file_size(path_, ec);
  sqlite3_stmt* stmt = nullptr;
  int pageSize = 0;
  if (sqlite3_prepare_v2(db_, "PRAGMA page_size", -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
    pageSize = sqlite3_column_int(stmt, 0);
  sqlite3_finalize(stmt);
  if (!ec && pageSize > 0 && size % static_cast<unsigned>(pageSize) != 0)
    return "its size of " + std::to_string(size) + " bytes is not a whole number of " + std::to_string(pageSize) +
           "-byte pages";
  return std::nullopt;
}

void StoreDatabase::NoteRead(const std::string& id, bool failed) {
  if (failed) unreadable_.insert(id);
  else unreadable_.erase(id);
}

bool StoreDatabase::MayWrite(const std::string& id, std::string_view what) {
  // A value that was never read is not in the set and may be written.
  if (!unreadable_.count(id)) return true;
  Log::Error("Store: did not " + std::string(what) + ": its stored value could not be read, and is not written over" +
             " (database \"" + path_ + "\")");
  return false;
}

void StoreDatabase::ReportDamage(int rc, std::string_view what) {
  if (inMemory_) return;
  const std::string fault = "found while trying to " + std::string(what) + ": " + ErrorText(db_, rc);
  StartOver(fault);
  if (!inMemory_) Exec("PRAGMA synchronous=FULL", "set the durability of the database");
}

void StoreDatabase::StartOver(const std::string& fault, bool laterJournalCommits) {
  // Nothing more is written to the damaged file, not even the checkpoint of closing.
  if (db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  Close();
  unreadable_.clear();
  if (!MoveAside(fault)) return;
  const std::string moved =
      std::string("; it was moved") + (laterJournalCommits ? " with its journal" : "") + " to \"" + movedAside_ + "\"";
  if (!OpenFile()) return;
  if (auto again = CheckHealth())
    return OpenInMemory("it is damaged (" + fault + ")" + moved +
                        ", and the new database is not usable either: " + *again);
  std::string carried;
  for (const auto& [table, rows] : CarryOver(movedAside_, db_, CarriedTables(), laterJournalCommits)) {
    carried += (carried.empty() ? "" : ", ") + std::to_string(rows) + (rows == 1 ? " row of " : " rows of ") + table;
    schemas_.insert(table);
  }
  Application::PersistentDataChanged();
  Log::Error("Store: the database \"" + path_ + "\" is damaged (" + fault + ")" + moved + " and " +
             (carried.empty() ? std::string("nothing in it could be read: the records start empty")
                              : std::string("every row that still reads") +
                                    (laterJournalCommits ? ", the journal's later commits included," : "") +
                                    " was carried over to a fresh one (" + carried + ")"));
}

bool StoreDatabase::MoveAside(const std::string& fault) {
  std::string base = path_ + ".damaged-" + TimeTag();
  std::string aside = base;
  for (int n = 2; Exists(aside); ++n) aside = base + "-" + std::to_string(n);
  std::error_code ec;
  std::filesystem::rename(path_, aside, ec);
  if (ec) {
    OpenInMemory("it is damaged (" + fault + ") and could not be moved aside: " + ec.message());
    return false;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    if (Exists(path_ + suffix)) std::filesystem::rename(path_ + suffix, aside + suffix, ec);
  }
  movedAside_ = aside;
  return true;
}

void StoreDatabase::OpenInMemory(std::string_view why) {
  // Close also forgets which tables were made, so EnsureSchema creates them again in memory. path_
  // stays as it was, so Shared() still finds a match and does not reopen the file on every access.
  Close();
  inMemory_ = true;
  sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  sqlite3_extended_result_codes(db_, 1);
  Log::Error("Store: the database \"" + path_ + "\" is not used because " + std::string(why) +
             "; records of this run are kept in memory only");
}

sqlite3_stmt* StoreDatabase::TakeStatement(const std::string& sql) {
  const auto it = statements_.find(sql);
  if (it == statements_.end()) return nullptr;
  sqlite3_stmt* statement = it->second;
  // Taken out of the map while in use: a second user of the same SQL meanwhile prepares its own
  // copy instead of disturbing this one's rows.
  statements_.erase(it);
  return statement;
}

void StoreDatabase::GiveBack(const std::string& sql, sqlite3_stmt* statement) {
  // A statement of a connection since closed, or a second copy of one kept, just ends.
  if (!db_ || sqlite3_db_handle(statement) != db_ || statements_.count(sql)) {
    sqlite3_finalize(statement);
    return;
  }
  // Reset ends the statement's hold on the database but keeps its bindings, so these are cleared
  // apart. KeyValueTable::Write relies on that: a value left unbound must be NULL, not that of the
  // previous row.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  statements_.emplace(sql, statement);
}

void StoreDatabase::Close() {
  for (const auto& [sql, statement] : statements_) sqlite3_finalize(statement);
  statements_.clear();
  // sqlite3_close_v2 lets a connection linger until statements still lent out are finalised, so
  // their owners can end them later.
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  schemas_.clear();
}

bool StoreDatabase::Exec(std::string_view sql, std::string_view what) {
  char* message = nullptr;
  int rc = sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, &message);
  if (message) sqlite3_free(message);
  if (rc == SQLITE_OK) {
    // Inside a transaction the file is not done yet (in the browser its rollback journal is
    // there, gone when the copy to storage reads it): the commit says it has changed.
    if (!inMemory_ && sqlite3_get_autocommit(db_)) Application::PersistentDataChanged();
    return true;
  }
  Failed(rc, what);
  return false;
}

void StoreDatabase::Failed(int rc, std::string_view what) {
  if (IsDamageCode(rc)) return ReportDamage(rc, what);
  Log::Error("Store: could not " + std::string(what) + ": " + ErrorText(db_, rc) + " (database \"" + path_ + "\")");
}

bool StoreDatabase::CarryOverOnDamage(const std::string& table, std::string_view schema) {
  for (const SalvagedTable& t : CarriedTables())
    if (t.name == table) return true;
  CarriedTables().push_back({table, std::string(schema)});
  return true;
}

StoreDatabase& StoreDatabase::SharedWithTable(const std::string& table, std::string_view schema) {
  StoreDatabase& db = Shared();
  db.EnsureSchema(table, schema);
  return db;
}

bool StoreDatabase::EnsureSchema(const std::string& name, std::string_view sql) {
  if (schemas_.count(name)) return true;
  // A failed creation is not noted, so the next access tries again.
  if (!Exec(sql, "create the table " + name)) return false;
  schemas_.insert(name);
  return true;
}

std::string StoreDatabase::LastError() const { return db_ ? sqlite3_errmsg(db_) : "no database"; }

// --- StoreStatement ---

StoreStatement::StoreStatement(StoreDatabase& db, std::string_view sql) : db_(db), dbLife_(db.life_), sql_(sql) {
  // A kept statement arrives reset and unbound, which saves the preparing.
  if ((stmt_ = db.TakeStatement(sql_))) return;
  int rc = sqlite3_prepare_v2(db.handle(), sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
  if (IsDamageCode(rc)) {
    // failed_ stays false here: after damage the old value is gone, and marking it unreadable
    // would block writes to the database that took over.
    Fail(rc, "prepare a statement");
    return;
  }
  if (rc != SQLITE_OK) {
    failed_ = true;
    Log::Error("Store: could not prepare a statement: " + ErrorText(db.handle(), rc) + " (database \"" + db.path() +
               "\")");
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
  }
}

StoreStatement::~StoreStatement() {
  if (!stmt_) return;
  // Once the database object is gone db_ must not be touched, so the statement is finalised
  // directly.
  if (dbLife_.expired()) {
    sqlite3_finalize(stmt_);
  } else {
    db_.GiveBack(sql_, stmt_);
  }
}

// Without a statement the binds do nothing, so a chain of calls can go on to Run, which logs the
// failure.
StoreStatement& StoreStatement::Bind(int index, std::int64_t value) {
  if (stmt_) sqlite3_bind_int64(stmt_, index, value);
  return *this;
}

StoreStatement& StoreStatement::Bind(int index, double value) {
  if (stmt_) sqlite3_bind_double(stmt_, index, value);
  return *this;
}

StoreStatement& StoreStatement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller's buffer may go before the
  // statement runs.
  if (stmt_) sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  return *this;
}

StoreStatement& StoreStatement::BindNull(int index) {
  if (stmt_) sqlite3_bind_null(stmt_, index);
  return *this;
}

void StoreStatement::Fail(int rc, std::string_view what) {
  // The statement belongs to the damaged connection: it goes before the database is replaced.
  sqlite3_finalize(stmt_);
  stmt_ = nullptr;
  db_.ReportDamage(rc, what);
}

// False means the end of the rows or an error; failed() tells the two apart, except for damage.
bool StoreStatement::NextRow(std::string_view what) {
  if (!stmt_) return false;
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (IsDamageCode(rc)) {
    Fail(rc, what);
  } else if (rc != SQLITE_DONE) {
    failed_ = true;
    Log::Error("Store: could not " + std::string(what) + ": " + ErrorText(db_.handle(), rc) + " (database \"" +
               db_.path() + "\")");
  }
  return false;
}

bool StoreStatement::Run(std::string_view what) {
  if (!stmt_) {
    Log::Error("Store: could not " + std::string(what) + " (database \"" + db_.path() + "\")");
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(stmt_)) == SQLITE_ROW) {
  }
  if (rc == SQLITE_DONE) {
    if (!sqlite3_stmt_readonly(stmt_) && !db_.inMemory() && sqlite3_get_autocommit(db_.handle()))
      Application::PersistentDataChanged();
    return true;
  }
  if (IsDamageCode(rc)) {
    Fail(rc, what);
    return false;
  }
  Log::Error("Store: could not " + std::string(what) + ": " + ErrorText(db_.handle(), rc) + " (database \"" +
             db_.path() + "\")");
  return false;
}

int StoreStatement::ColumnType(int column) const { return stmt_ ? sqlite3_column_type(stmt_, column) : SQLITE_NULL; }

std::int64_t StoreStatement::ColumnInt64(int column) const { return stmt_ ? sqlite3_column_int64(stmt_, column) : 0; }

double StoreStatement::ColumnDouble(int column) const { return stmt_ ? sqlite3_column_double(stmt_, column) : 0.0; }

std::string StoreStatement::ColumnText(int column) const {
  if (!stmt_) return {};
  const unsigned char* text = sqlite3_column_text(stmt_, column);
  // Asked after the text, so that it counts the bytes of the UTF-8 form; using this size keeps
  // zero bytes inside the text.
  int size = sqlite3_column_bytes(stmt_, column);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size)) : std::string();
}

StoreBatch::StoreBatch(StoreDatabase& db) : db_(db), dbLife_(db.life_) {
  // Inside another batch (or any open transaction) the writes join that one.
  if (!db.db_ || !sqlite3_get_autocommit(db.db_)) return;
  // Immediate: the write lock is taken (or waited for) now, not half-way through the writes, so
  // that what is read inside is what the writes build on. The busy handler waits for another
  // game's write; a game that held the lock through all of that wait gets a few more.
  int rc = SQLITE_OK;
  for (int attempt = 0; attempt < StoreDatabase::kBeginAttempts; ++attempt) {
    rc = sqlite3_exec(db.db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if ((rc & 0xff) != SQLITE_BUSY) break;
  }
  if (rc == SQLITE_OK) began_ = db.db_;
  else db.Failed(rc, "begin a group of writes");
}

bool StoreBatch::writing() const {
  return !dbLife_.expired() && db_.db_ && sqlite3_txn_state(db_.db_, nullptr) == SQLITE_TXN_WRITE;
}

StoreBatch::~StoreBatch() {
  // The life test comes before any use of db_. Autocommit being on again means that the
  // transaction has already ended, for instance because SQLite rolled it back after an error.
  if (!began_ || dbLife_.expired() || db_.db_ != began_ || sqlite3_get_autocommit(began_)) return;
  if (db_.Exec("COMMIT", "commit a group of writes")) return;
  // A commit that failed (logged) leaves the transaction open when it was not a damage report.
  if (db_.db_ != began_ || sqlite3_get_autocommit(began_)) return;
  // Without this the connection would stay inside the transaction, and later writes would join it
  // instead of being committed one by one.
  db_.Exec("ROLLBACK", "give up a group of writes");
  db_.schemas_.clear();  // a table first made inside the batch is gone with it
}

}  // namespace engine
