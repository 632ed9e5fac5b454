#pragma once
// The one SQLite database of the data directory that the preference store, the save store and
// the local attribution service share. Every write is its own committed transaction (WAL mode,
// synchronous=FULL), so a crash at any moment keeps every write that had returned, except
// that writes made while a StoreBatch is open are committed together when it closes.
//
// Opening a file that is damaged or is not a database, or meeting damage in any later read or
// write, moves it aside (it is kept for inspection, never overwritten), carries every row that
// still reads into a fresh one (Salvage.h) and logs one line saying what came back. A journal
// whose later commits SQLite would drop (a frame in its middle broken or wiped) is damage too:
// before SQLite opens it, the file is moved aside with it and those commits are carried over as
// well. A journal whose header is broken (nothing of it reads) is copied aside with one line. A
// file that cannot be opened at all leaves the run with an in-memory database, so the game still
// plays.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class StoreDatabase {
 public:
  static constexpr const char* kFileName = "pawbridge.db";
  // How long a statement waits for another process that holds the database.
  static constexpr int kBusyTimeoutMs = 5000;
  // How often a group of writes asks for the write lock, each time waiting kBusyTimeoutMs.
  static constexpr int kBeginAttempts = 4;

  // The database of Application::persistentDataPath(), opened on first use; reopened when the
  // data directory has changed since.
  static StoreDatabase& Shared();
  // Closes the shared database (tests, and before fork()).
  static void CloseShared();
  // From now on the shared database lives in memory and starts empty: runs that must leave no
  // trace and read nothing stored (the level tools' simulations). Closes the one open now.
  static void KeepSharedInMemory();
  static constexpr const char* kMemoryPath = ":memory:";
  // The shared connection with the given table created on it (once per connection).
  static StoreDatabase& SharedWithTable(const std::string& table, std::string_view schema);
  // A table whose rows are carried over from a damaged database into the fresh one that takes
  // its place; each owner names its table once, before the store is first opened.
  static bool CarryOverOnDamage(const std::string& table, std::string_view schema);

  // `path` kMemoryPath: a private in-memory database.
  explicit StoreDatabase(std::string path);
  ~StoreDatabase();
  StoreDatabase(const StoreDatabase&) = delete;
  StoreDatabase& operator=(const StoreDatabase&) = delete;

  const std::string& path() const { return path_; }
  bool inMemory() const { return inMemory_; }
  // Where a damaged file found at opening was moved to; empty when none was.
  const std::string& movedAsidePath() const { return movedAside_; }
  sqlite3* handle() const { return db_; }

  // Runs statements without results; logs and returns false on failure.
  bool Exec(std::string_view sql, std::string_view what);
  // Creates a table (or anything else) once per connection.
  bool EnsureSchema(const std::string& name, std::string_view sql);

  // A short, human text of the connection's latest error.
  std::string LastError() const;

  // A value whose read failed (an I/O fault, another game holding the database) is never
  // written over until a read of it succeeds: the value a caller would write was built from a
  // default, not from what is stored. `id` names the value ("preferences/AwakeCount").
  void NoteRead(const std::string& id, bool failed);
  // False, with one error naming the value, while its last read failed.
  bool MayWrite(const std::string& id, std::string_view what);

  // A statement met damage (SQLITE_CORRUPT, SQLITE_NOTADB) while trying to `what`: the file is
  // moved aside untouched with its -wal and -shm, one line says so, and a fresh database
  // takes its place. No read that failed is ever followed by a write over the damaged file.
  void ReportDamage(int rc, std::string_view what);

  // Prepared statements are kept for reuse: the level loads run the same few reads and writes
  // again and again. A statement taken is the caller's until it is given back, reset.
  sqlite3_stmt* TakeStatement(const std::string& sql);
  void GiveBack(const std::string& sql, sqlite3_stmt* statement);

 private:
  // False: the store cannot be used (the run is kept in memory). `journalFault`: the journal's
  // damage, when commits past it still read (the store then starts over without opening it).
  bool CheckFilesBeforeOpening(std::optional<std::string>& journalFault);
  void CreateFile();
  bool OpenFile();
  std::optional<std::string> CheckHealth();  // the fault found, or none
  void OpenInMemory(std::string_view why);
  // Logs a failed step (or reports damage, when that is what failed).
  void Failed(int rc, std::string_view what);
  // Moves the damaged file aside, opens a fresh one with every row of it that still reads (and
  // of its journal's commits past the damage, when asked), and says so in one line.
  void StartOver(const std::string& fault, bool laterJournalCommits = false);
  bool MoveAside(const std::string& fault);
  void Close();

  std::string path_;
  sqlite3* db_ = nullptr;
  bool inMemory_ = false;
  std::string movedAside_;
  std::set<std::string> schemas_;
  std::set<std::string> unreadable_;
  std::unordered_map<std::string, sqlite3_stmt*> statements_;              // of this connection, reset
  std::shared_ptr<const bool> life_ = std::make_shared<const bool>(true);  // statements outliving it finalise alone

  friend class StoreStatement;
  friend class StoreBatch;
};

// One prepared statement; given back to its database for reuse on destruction. Binding
// indices start at 1.
class StoreStatement {
 public:
  StoreStatement(StoreDatabase& db, std::string_view sql);
  ~StoreStatement();
  StoreStatement(const StoreStatement&) = delete;
  StoreStatement& operator=(const StoreStatement&) = delete;

  bool ok() const { return stmt_ != nullptr; }
  // Whether preparing or stepping failed for a reason other than damage (which replaces the
  // database with a fresh one, where no row is the truth).
  bool failed() const { return failed_; }
  StoreStatement& Bind(int index, std::int64_t value);
  StoreStatement& Bind(int index, double value);
  StoreStatement& Bind(int index, std::string_view text);
  StoreStatement& BindNull(int index);

  // Steps once: true while a row is available. Errors are logged with `what` and end the walk.
  bool NextRow(std::string_view what);
  // Runs a statement without results to its end; false (logged) on failure.
  bool Run(std::string_view what);

  int ColumnType(int column) const;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_NULL...
  std::int64_t ColumnInt64(int column) const;
  double ColumnDouble(int column) const;
  std::string ColumnText(int column) const;

 private:
  void Fail(int rc, std::string_view what);

  StoreDatabase& db_;
  std::weak_ptr<const bool> dbLife_;
  std::string sql_;
  sqlite3_stmt* stmt_ = nullptr;
  bool failed_ = false;
};

// The writes made on a database while one of these lives are one transaction, committed (and
// synced once) when the outermost batch ends: for a group of writes that belong together, such
// as a play event and its values. A write that fails inside the batch is logged as ever and
// leaves the others to be committed. A kill before the end keeps none of them, and every write
// committed before the batch began. When the database was replaced meanwhile (damage moved it
// aside) or closed, the batch ends quietly: the new one has nothing of it to commit.
//
// A batch holds the write lock from its start, so it is also how a value is read and written
// back (a counter, a list that grows): no other game can write between the read and the write,
// and neither loses the other's change. Such an update goes ahead only while writing() holds.
class StoreBatch {
 public:
  explicit StoreBatch(StoreDatabase& db);
  ~StoreBatch();
  // Whether the database is inside a write transaction now (this batch's or an outer one's);
  // false when the lock could not be had (logged) or the database was replaced meanwhile.
  bool writing() const;
  StoreBatch(const StoreBatch&) = delete;
  StoreBatch& operator=(const StoreBatch&) = delete;

 private:
  StoreDatabase& db_;
  std::weak_ptr<const bool> dbLife_;
  sqlite3* began_ = nullptr;  // the connection this batch opened a transaction on, if it did
};

}  // namespace engine
