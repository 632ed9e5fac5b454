// Damaged files, unusable directories, two games at once, crashes in the middle of writes, and
// writes grouped in one transaction.
#include "engine/store/StoreDatabase.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <string>

#include "engine/core/Random.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/SaveStore.h"
#include "engine/store/WalCheck.h"
#include "tests/engine/store/TempDataDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string RandomBytes(std::size_t n, std::uint64_t seed) {
  SeededRandom r(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(r.Next(256));
  return s;
}

// Fills a database with enough rows to span many pages, then closes it.
void FillAndClose() {
  for (int i = 0; i < 400; ++i) PreferenceStore::SetString("key" + std::to_string(i), std::string(64, 'v'));
  SaveStore::SaveIntList("ClearStageList", {1, 2, 3});
  StoreDatabase::CloseShared();
}

struct DamageCase {
  const char* name;
  void (*damage)(const std::string& file);
  int leastPreferences;  // of the 400 written, how many at least come back
  bool listBack;         // whether the cleared list comes back
};

class DamagedDatabaseTest : public ::testing::TestWithParam<DamageCase> {
 protected:
  testing::TempDataDir dir;
};

// A page of the preferences' leaves (the cleared list lives in a table of its own, further on).
constexpr std::size_t kPage = 4096, kLeafPage = 6;

TEST_P(DamagedDatabaseTest, IsMovedAsideAndEveryRowThatReadsComesBackWithOneLogLine) {
  FillAndClose();
  GetParam().damage(dir.database());
  const std::string damaged = ReadAll(dir.database());
  Log::ClearEntries();

  int back = 0;
  for (int i = 0; i < 400; ++i)
    back += PreferenceStore::GetString("key" + std::to_string(i), "") == std::string(64, 'v');
  EXPECT_GE(back, GetParam().leastPreferences);
  EXPECT_EQ(SaveStore::LoadIntList("ClearStageList", {}),
            GetParam().listBack ? (std::vector<int>{1, 2, 3}) : std::vector<int>{});

  StoreDatabase& db = StoreDatabase::Shared();
  EXPECT_FALSE(db.inMemory());
  ASSERT_FALSE(db.movedAsidePath().empty());
  EXPECT_EQ(ReadAll(db.movedAsidePath()), damaged) << "the damaged file is kept as it was";
  EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
  EXPECT_TRUE(Log::Contains("is damaged")) << "one clear line";
  EXPECT_TRUE(Log::Contains(db.movedAsidePath()));
  EXPECT_TRUE(Log::Contains(back > 0 ? "was carried over to a fresh one (" : "the records start empty"));

  // The fresh database works and lasts.
  ASSERT_TRUE(PreferenceStore::SetInt("after", 5));
  StoreDatabase::CloseShared();
  EXPECT_EQ(PreferenceStore::GetInt("after"), 5);
  EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedDatabaseTest,
    ::testing::Values(
        DamageCase{"RandomBytes", [](const std::string& f) { WriteAll(f, RandomBytes(64 * 1024, 7)); }, 0, false},
        DamageCase{"TruncatedToHalf", [](const std::string& f) { fs::resize_file(f, fs::file_size(f) / 2); }, 150,
                   false},
        DamageCase{"TruncatedInsideTheHeader", [](const std::string& f) { fs::resize_file(f, 40); }, 0, false},
        DamageCase{"TruncatedByOneByte", [](const std::string& f) { fs::resize_file(f, fs::file_size(f) - 1); }, 400,
                   true},
        DamageCase{"APageZeroed",
                   [](const std::string& f) {
                     std::string bytes = ReadAll(f);
                     bytes.replace((kLeafPage - 1) * kPage, kPage, std::string(kPage, '\0'));
                     WriteAll(f, bytes);
                   },
                   350, true},
        DamageCase{"BytesFlippedInAPage",
                   [](const std::string& f) {
                     std::string bytes = ReadAll(f);
                     for (std::size_t b = 0; b < 64; ++b) bytes[(kLeafPage - 1) * kPage + b * 7] ^= 0x5a;
                     WriteAll(f, bytes);
                   },
                   350, true},
        DamageCase{"PagesOverwritten",
                   [](const std::string& f) {
                     std::string bytes = ReadAll(f);
                     std::string noise = RandomBytes(bytes.size() - 4096, 11);
                     bytes.replace(4096, noise.size(), noise);
                     WriteAll(f, bytes);
                   },
                   0, false}),
    [](const auto& c) { return std::string(c.param.name); });

// One value per key in a raw connection that leaves its log in place when it closes, as a
// killed game does.
void WriteAndLeaveTheLog(const std::string& file, int values, int pageSize = 4096) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, ("PRAGMA page_size=" + std::to_string(pageSize)).c_str(), nullptr, nullptr, nullptr);
  sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE IF NOT EXISTS t (k, v)", nullptr, nullptr, nullptr);
  for (int i = 0; i < values; ++i)
    sqlite3_exec(db, ("INSERT INTO t VALUES (" + std::to_string(i) + ", randomblob(3000))").c_str(), nullptr, nullptr,
                 nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_close(db);
}

// Damage that only a read meets (an index entry whose row is gone passes quick_check): the
// store is moved aside as it was, and the next save goes to a fresh one, never over the old.
TEST(StoreDatabaseTest, DamageMetByAReadMovesTheStoreAsideBeforeAnyWrite) {
  testing::TempDataDir dir;
  SaveStore::SaveIntList("ClearStageList", {1, 2, 3});
  std::int64_t page = 0;
  {
    StoreStatement root(StoreDatabase::Shared(), "SELECT rootpage FROM sqlite_schema WHERE name = 'save_values'");
    ASSERT_TRUE(root.NextRow("find the table"));
    page = root.ColumnInt64(0);
  }
  StoreDatabase::CloseShared();
  // An empty table leaf in place of the table's root page; its index still names the row.
  std::string bytes = ReadAll(dir.database());
  const std::size_t pageSize = 4096, at = static_cast<std::size_t>(page - 1) * pageSize;
  ASSERT_GE(bytes.size(), at + pageSize);
  std::string leaf(pageSize, '\0');
  leaf[0] = 0x0d;
  leaf[5] = 0x10;  // the cell content starts at the page's end
  bytes.replace(at, pageSize, leaf);
  WriteAll(dir.database(), bytes);
  Log::ClearEntries();

  EXPECT_EQ(SaveStore::LoadIntList("ClearStageList", {}), std::vector<int>{});
  StoreDatabase& db = StoreDatabase::Shared();
  ASSERT_FALSE(db.movedAsidePath().empty());
  EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
  EXPECT_TRUE(Log::Contains("is damaged (found while trying to load the saved value \"ClearStageList\""));
  EXPECT_TRUE(SaveStore::SaveIntList("ClearStageList", {4}));
  EXPECT_EQ(ReadAll(db.movedAsidePath()), bytes) << "the damaged file is kept as it was";
  StoreDatabase::CloseShared();
  EXPECT_EQ(SaveStore::LoadIntList("ClearStageList", {}), std::vector<int>{4});
  EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
}

// A read that fails without damage (here: the table cannot be read for a moment) loads the
// default, and the value built from it is not written over the stored one until a read of that
// value succeeds again; so a cleared-levels list or a counter never goes back.
TEST(StoreDatabaseTest, AValueWhoseReadFailedIsNotWrittenOverUntilItReadsAgain) {
  testing::TempDataDir dir;
  SaveStore::SaveIntList("ClearStageList", {1, 2, 3});
  PreferenceStore::SetInt("AwakeCount", 57);
  StoreDatabase& db = StoreDatabase::Shared();
  // Each table becomes a view of a table that is gone (a rename checks the whole schema, so
  // both go in one step).
  ASSERT_TRUE(
      db.Exec("ALTER TABLE save_values RENAME TO kept_save_values;"
              " ALTER TABLE preferences RENAME TO kept_preferences; CREATE TABLE gone (x);"
              " CREATE VIEW save_values AS SELECT * FROM gone; CREATE VIEW preferences AS SELECT * FROM gone;"
              " DROP TABLE gone",
              "hide the tables"));
  Log::ClearEntries();
  EXPECT_EQ(SaveStore::LoadIntList("ClearStageList", {}), std::vector<int>{});
  EXPECT_EQ(PreferenceStore::GetInt("AwakeCount", 0), 0);
  EXPECT_FALSE(SaveStore::SaveIntList("ClearStageList", {4}));
  EXPECT_FALSE(PreferenceStore::SetInt("AwakeCount", 1));
  EXPECT_TRUE(Log::Contains("did not save the value \"ClearStageList\": its stored value could not be read"));
  EXPECT_TRUE(db.movedAsidePath().empty()) << "no damage: the store stays where it is";

  ASSERT_TRUE(
      db.Exec("DROP VIEW save_values; DROP VIEW preferences; ALTER TABLE kept_save_values RENAME TO"
              " save_values; ALTER TABLE kept_preferences RENAME TO preferences",
              "restore the tables"));
  EXPECT_EQ(SaveStore::LoadIntList("ClearStageList", {}), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(PreferenceStore::GetInt("AwakeCount", 0), 57);
  EXPECT_TRUE(SaveStore::SaveIntList("ClearStageList", {1, 2, 3, 4}));
  EXPECT_TRUE(PreferenceStore::SetInt("AwakeCount", 58));
  StoreDatabase::CloseShared();
  EXPECT_EQ(SaveStore::LoadIntList("ClearStageList", {}), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(PreferenceStore::GetInt("AwakeCount", 0), 58);
}

// The same when only the read fails and a write would go through: the connection refuses to
// read a value longer than its limit, not to write a short one.
TEST(StoreDatabaseTest, AFailedReadKeepsTheWriteGuardEvenWhenAWriteWouldSucceed) {
  testing::TempDataDir dir;
  std::vector<int> levels(100);
  std::iota(levels.begin(), levels.end(), 1);
  ASSERT_TRUE(SaveStore::SaveIntList("ClearStageList", levels));
  sqlite3* handle = StoreDatabase::Shared().handle();
  const int limit = sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, 100);
  Log::ClearEntries();
  EXPECT_EQ(SaveStore::LoadIntList("ClearStageList", {}), std::vector<int>{});
  ASSERT_EQ(Log::Count(LogLevel::Error), 1u) << "the read failed";
  EXPECT_FALSE(SaveStore::SaveIntList("ClearStageList", {4}));
  sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, limit);
  EXPECT_EQ(SaveStore::LoadIntList("ClearStageList", {}), levels);
}

// A journal whose header is broken: none of its commits read, so it is named and a copy kept.
TEST(StoreDatabaseTest, AJournalWithABrokenHeaderIsNamedAndKeptAndASoundOneIsNot) {
  testing::TempDataDir dir;
  WriteAndLeaveTheLog(dir.database(), 4);
  const std::string wal = dir.database() + "-wal";
  ASSERT_GT(fs::file_size(wal), 32u);
  EXPECT_EQ(FindDroppedCommits(wal), std::nullopt);
  StoreDatabase::Shared();
  EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
  StoreDatabase::CloseShared();

  WriteAndLeaveTheLog(dir.database(), 4);
  std::string log = ReadAll(wal);
  log[20] ^= 0x5a;  // a salt of the header
  WriteAll(wal, log);
  StoreDatabase::Shared();
  EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
  EXPECT_TRUE(Log::Contains("the journal \"" + wal + "\" is damaged (the log's header fails its checksum)"));
  bool kept = false;
  for (const auto& e : fs::directory_iterator(dir.path()))
    if (e.path().filename().string().rfind("pawbridge.db-wal.damaged-", 0) == 0) kept = ReadAll(e.path()) == log;
  EXPECT_TRUE(kept);
}

// Pages of every size SQLite makes, up to 64 KiB, give a sound journal.
TEST(StoreDatabaseTest, AJournalOfTheLargestPagesIsSound) {
  testing::TempDataDir dir;
  WriteAndLeaveTheLog(dir.database(), 3, 65536);
  const std::string wal = dir.database() + "-wal";
  ASSERT_GT(fs::file_size(wal), 32u + 65536);
  EXPECT_EQ(FindDroppedCommits(wal), std::nullopt);
}

// A frame of the journal's middle wiped to zeros, or one byte of it changed: SQLite would keep
// the commits before it and drop the later ones (the latest clear among them). The store is
// moved aside with its journal as they were, before SQLite opens them, and every commit that
// still reads comes back, those after the damage included; one line says so.
TEST(StoreDatabaseTest, AJournalBrokenInItsMiddleComesBackWithItsLaterCommits) {
  const std::size_t frameBytes = 24 + 4096;
  const struct {
    const char* name;
    void (*damage)(std::string& frame);
    const char* fault;
  } cases[] = {
      {"wiped", [](std::string& f) { f.assign(f.size(), '\0'); }, " is wiped; SQLite would drop the commits after it"},
      {"byte changed", [](std::string& f) { f[24 + 4000] ^= 0x5a; },
       " fails its checksum; SQLite would drop the commits from it on"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDataDir dir;
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(dir.database().c_str(), &raw), SQLITE_OK);
    // The store's own tables, one commit a statement, as the game writes them.
    for (const char* sql : {"PRAGMA journal_mode=WAL",
                            "CREATE TABLE save_values (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)",
                            "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)",
                            "INSERT INTO preferences VALUES ('Pawbridge_AwakeCount', 'int', 3)",
                            "INSERT INTO save_values VALUES ('ClearStageList', 'int_list', '[1]')",
                            "INSERT OR REPLACE INTO save_values VALUES ('ClearStageList', 'int_list', '[1,2]')",
                            "INSERT OR REPLACE INTO save_values VALUES ('ClearStageList', 'int_list', '[1,2,3]')",
                            "INSERT INTO save_values VALUES ('SelectSkinSeq', 'int', 2)"})
      ASSERT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(raw);
    // The first frame of the commit that wrote [1,2]: the one after the fifth commit's last.
    const std::string wal = dir.database() + "-wal";
    std::string log = ReadAll(wal);
    std::size_t frame = 0;
    for (int commits = 0; commits < 5; ++frame) {
      ASSERT_LT(32 + (frame + 1) * frameBytes, log.size());
      const auto* header = reinterpret_cast<const unsigned char*>(log.data() + 32 + frame * frameBytes);
      commits += (header[4] | header[5] | header[6] | header[7]) != 0;
    }
    std::string broken = log.substr(32 + frame * frameBytes, frameBytes);
    c.damage(broken);
    log.replace(32 + frame * frameBytes, frameBytes, broken);
    WriteAll(wal, log);
    const std::string database = ReadAll(dir.database());
    ASSERT_EQ(FindDroppedCommits(wal),
              "frame " + std::to_string(frame + 1) + " of " + std::to_string((log.size() - 32) / frameBytes) + c.fault);

    EXPECT_EQ(SaveStore::LoadIntList("ClearStageList", {}), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(SaveStore::LoadInt("SelectSkinSeq", 0), 2);
    EXPECT_EQ(PreferenceStore::GetInt("Pawbridge_AwakeCount"), 3);
    const StoreDatabase& db = StoreDatabase::Shared();
    ASSERT_FALSE(db.movedAsidePath().empty());
    EXPECT_EQ(ReadAll(db.movedAsidePath()), database);
    EXPECT_EQ(ReadAll(db.movedAsidePath() + "-wal"), log) << "the journal is kept as it was";
    EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
    EXPECT_TRUE(Log::Contains("is damaged (its journal: frame " + std::to_string(frame + 1)));
    EXPECT_TRUE(
        Log::Contains("; it was moved with its journal to \"" + db.movedAsidePath() +
                      "\" and every row that still reads, the journal's later commits included, was carried over"
                      " to a fresh one (1 row of preferences, 2 rows of save_values)"));
  }

  // A wiped last frame drops no later commit: nothing to keep.
  testing::TempDataDir other;
  WriteAndLeaveTheLog(other.database(), 4);
  std::string whole = ReadAll(other.database() + "-wal");
  const std::size_t frames = (whole.size() - 32) / frameBytes;
  whole.replace(32 + (frames - 1) * frameBytes, frameBytes, std::string(frameBytes, '\0'));
  WriteAll(other.database() + "-wal", whole);
  EXPECT_EQ(FindDroppedCommits(other.database() + "-wal"), std::nullopt);
}

// A write cut short over the frames of an earlier write that never finished: its first frame has
// a new header and half a page, and the older frames behind it still bear the log's salts and a
// commit mark, but no commit was built on the broken frame. SQLite loses nothing it had kept.
TEST(StoreDatabaseTest, AnUnfinishedWriteOverAnEarlierOneIsNoDamage) {
  testing::TempDataDir dir;
  WriteAndLeaveTheLog(dir.database(), 4);
  const std::string wal = dir.database() + "-wal";
  std::string log = ReadAll(wal);
  ASSERT_GT(log.size(), 32u + 2 * (24 + 512));
  for (int b = 0; b < 8; ++b) log[32 + 16 + b] = static_cast<char>(0x11 * (b + 1));  // the new header's sums
  for (int b = 0; b < 200; ++b) log[32 + 24 + b] ^= 0x5a;                            // half its page written
  WriteAll(wal, log);
  EXPECT_EQ(FindDroppedCommits(wal), std::nullopt);
  StoreDatabase::Shared();
  EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

TEST(StoreDatabaseTest, AnEmptyFileStartsEmptyWithOneWarning) {
  testing::TempDataDir dir;
  WriteAll(dir.database(), "");
  EXPECT_EQ(PreferenceStore::GetInt("x", 3), 3);
  EXPECT_EQ(Log::Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(Log::Contains("is an empty file"));
  ASSERT_TRUE(PreferenceStore::SetInt("x", 5));
  StoreDatabase::CloseShared();
  EXPECT_EQ(PreferenceStore::GetInt("x", 3), 5);
  EXPECT_EQ(Log::Count(LogLevel::Warning), 1u) << "a store that was written is no empty file";
}

// A directory where the file, its journal or its shared memory should be.
TEST(StoreDatabaseTest, AnUnusablePathPlaysOnInMemoryWithAClearLine) {
  for (const char* suffix : {"", "-wal", "-shm"}) {
    SCOPED_TRACE(suffix);
    testing::TempDataDir dir;
    fs::create_directories(dir.database() + suffix);
    Log::ClearEntries();
    ASSERT_TRUE(PreferenceStore::SetInt("n", 3));
    EXPECT_EQ(PreferenceStore::GetInt("n"), 3);
    EXPECT_TRUE(StoreDatabase::Shared().inMemory());
    EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
    EXPECT_TRUE(Log::Contains("kept in memory only"));
    EXPECT_TRUE(fs::is_directory(dir.database() + suffix)) << "nothing was overwritten";
  }
}

TEST(StoreDatabaseTest, TwoGamesWritingTheSameDataDirectoryAtOnceLoseNothing) {
  testing::TempDataDir dir;
  PreferenceStore::SetInt("parent", 0);
  StoreDatabase::CloseShared();  // a connection is never carried across fork()

  constexpr int kWrites = 100;
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    bool ok = true;
    for (int i = 1; i <= kWrites; ++i) ok = PreferenceStore::SetInt("child", i) && ok;
    StoreDatabase::CloseShared();
    _exit(ok ? 0 : 1);
  }
  bool ok = true;
  for (int i = 1; i <= kWrites; ++i) ok = PreferenceStore::SetInt("parent", i) && ok;
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(ok);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  StoreDatabase::CloseShared();
  EXPECT_EQ(PreferenceStore::GetInt("parent"), kWrites);
  EXPECT_EQ(PreferenceStore::GetInt("child"), kWrites);
  EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

// How many preferences another connection to the file sees: what has been committed.
std::int64_t CommittedPreferences(const std::string& file) {
  StoreDatabase other(file);
  StoreStatement count(other, "SELECT count(*) FROM preferences");
  return count.NextRow("count the preferences") ? count.ColumnInt64(0) : -1;
}

TEST(StoreBatchTest, ItsWritesAreCommittedTogetherWhenTheOutermostBatchEnds) {
  testing::TempDataDir dir;
  PreferenceStore::SetInt("before", 1);
  {
    StoreBatch outer(StoreDatabase::Shared());
    PreferenceStore::SetInt("a", 1);
    {
      StoreBatch inner(StoreDatabase::Shared());
      PreferenceStore::SetString("b", "two");
    }
    EXPECT_EQ(CommittedPreferences(dir.database()), 1) << "the inner batch's end commits nothing yet";
    EXPECT_EQ(PreferenceStore::GetString("b"), "two") << "the batch reads its own writes";
  }
  EXPECT_EQ(CommittedPreferences(dir.database()), 3);
  StoreDatabase::CloseShared();
  EXPECT_EQ(PreferenceStore::GetInt("a"), 1);
  EXPECT_EQ(PreferenceStore::GetString("b"), "two");
  EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

TEST(StoreBatchTest, AKillInsideABatchKeepsEveryEarlierWriteAndNoneOfTheBatch) {
  testing::TempDataDir dir;
  StoreDatabase::CloseShared();  // a connection is never carried across fork()
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    PreferenceStore::SetInt("before", 1);
    StoreBatch batch(StoreDatabase::Shared());
    PreferenceStore::SetInt("a", 1);
    PreferenceStore::SetInt("b", 1);
    kill(getpid(), SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(PreferenceStore::GetInt("before"), 1);
  EXPECT_FALSE(PreferenceStore::HasKey("a"));
  EXPECT_FALSE(PreferenceStore::HasKey("b"));
  EXPECT_EQ(Log::Count(LogLevel::Error) + Log::Count(LogLevel::Warning), 0u);
  EXPECT_TRUE(StoreDatabase::Shared().movedAsidePath().empty());
}

// A child counts in a loop, the way the game counts, and is killed at a random moment; 50 times.
// Afterwards every counter must hold a value it really had, and none may have gone backwards.
TEST(StoreDatabaseTest, CountersSurviveFiftyKillsMidWrite) {
  testing::TempDataDir dir;
  StoreDatabase::CloseShared();
  SeededRandom random(20240601);
  int lastA = 0, lastB = 0, lastText = 0, lastList = 0;

  for (int round = 0; round < 50; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Each round writes "a", "b", the text and the list in that order, so at any moment
      // a >= b >= text >= list (a kill can leave the later ones behind by more than one).
      for (;;) {
        int next = PreferenceStore::GetInt("a") + 1;
        PreferenceStore::SetInt("a", next);
        PreferenceStore::SetInt("b", next);
        PreferenceStore::SetString("text", "n=" + std::to_string(next));
        SaveStore::SaveIntList("list", {next, next * 2});
      }
    }
    usleep(static_cast<useconds_t>(random.Next(1000, 25000)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    Log::ClearEntries();
    int a = PreferenceStore::GetInt("a", -1), b = PreferenceStore::GetInt("b", -1);
    std::string text = PreferenceStore::GetString("text", "n=0");
    std::vector<int> list = SaveStore::LoadIntList("list", {0, 0});
    ASSERT_EQ(Log::Count(LogLevel::Error) + Log::Count(LogLevel::Warning), 0u) << "round " << round;
    ASSERT_FALSE(StoreDatabase::Shared().inMemory());
    ASSERT_TRUE(StoreDatabase::Shared().movedAsidePath().empty());
    if (a == -1) a = 0;
    if (b == -1) b = 0;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1], list[0] * 2) << "a list is stored whole";
    ASSERT_EQ(text.rfind("n=", 0), 0u) << text;
    int textValue = std::stoi(text.substr(2));
    EXPECT_GE(a, lastA);
    EXPECT_GE(b, lastB);
    EXPECT_GE(textValue, lastText);
    EXPECT_GE(list[0], lastList);
    EXPECT_GE(a, b);
    EXPECT_GE(b, textValue);
    EXPECT_GE(textValue, list[0]);
    lastA = a, lastB = b, lastText = textValue, lastList = list[0];
    StoreDatabase::CloseShared();
  }
  EXPECT_GT(lastA, 0) << "the children got to write";
}

}  // namespace
}  // namespace engine
