/*
 * Feeds arbitrary bytes to the readers of levels, replays, saves, build settings, stored values
 * and the configuration record. Each target takes a buffer with its length and returns 0 whether
 * the input was read or refused; a broken promise is thrown as std::logic_error. Some targets use
 * the first byte to choose a path and the rest as content. Files go into one directory per
 * process. The store targets repoint the persistent data path and share one database connection,
 * which must be closed before the files under it are swapped.
 */
#include "tests/fuzz/FuzzTargets.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <iterator>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/DataFile.h"
#include "engine/core/Log.h"
#include "engine/services/BuildSettings.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/SaveStore.h"
#include "engine/store/StoreDatabase.h"
#include "src/framework/save/SaveManager.h"
#include "src/framework/save/StringEncryptor.h"
#include "src/play/level/Data.h"
#include "src/play/level/LevelFile.h"
#include "src/play/replay/Replay.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

// A private directory per process, made once; the log stays off the console and is emptied
// after every input so that memory stays flat over millions of runs.
struct WorkDirectory {
  std::string path;
  WorkDirectory() {
    engine::Log::SetConsoleEnabled(false);
    const char* root = std::getenv("PB_TEST_TMP");
    // Memory-backed when it can be: the store syncs every write.
    std::error_code ec;
    // The environment variable wins, then shared memory, then /tmp. Passing ec makes a missing
    // /dev/shm count as false instead of throwing.
    const char* base = root ? root : fs::is_directory("/dev/shm", ec) ? "/dev/shm" : "/tmp";
    // The process id keeps fuzzers that run side by side out of each other's files.
    path = (fs::path(base) / ("pawbridge-fuzz-" + std::to_string(::getpid()))).string();
    fs::create_directories(path);
  }
  ~WorkDirectory() {
    // The database is closed before its files are deleted. The removal takes an error code because
    // a destructor must not throw.
    engine::StoreDatabase::CloseShared();
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

const std::string& WorkDir() {
  // Made on the first call and destroyed at normal process exit, which is when the directory goes
  // away.
  static const WorkDirectory dir;
  return dir.path;
}

struct InputScope {
  // Makes sure the directory exists and the console log is off before a target does anything. The
  // destructor empties the log on early returns too, and when a thrown error unwinds the target.
  InputScope() { WorkDir(); }
  ~InputScope() { engine::Log::ClearEntries(); }
};

std::string Text(const std::uint8_t* data, std::size_t size) {
  // The length is passed along, so zero bytes inside the input are kept.
  return std::string(reinterpret_cast<const char*>(data), size);
}

void WriteFile(const std::string& path, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so a reader called next sees the
  // whole file.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A saved object with a field of each kind the save files hold.
struct Record {
  int count = 0;
  float ratio = 0;
  std::string name;
  std::vector<int> list;
  // The WITH_DEFAULT form gives a missing key the value of a fresh Record; a key of the wrong type
  // still throws inside the JSON library.
  NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Record, count, ratio, name, list)
};

}  // namespace

int LevelFile(const std::uint8_t* data, std::size_t size) {
  InputScope scope;
  ZEB::LevelFile level;
  std::string error;
  if (ZEB::LevelFile::Parse(Text(data, size), "fuzz.json", level, error) != error.empty())
    throw std::logic_error("a level was read with an error, or refused without one");
  // What is read is written so that it reads back the same.
  ZEB::LevelFile again;
  // Only a level read without a message goes through the round trip. Its own text must parse, and
  // the result must be equal by operator==, so a field that the operator does not compare would go
  // unnoticed here.
  if (error.empty() && (!ZEB::LevelFile::Parse(level.ToJson(), "written.json", again, error) || !(again == level)))
    throw std::logic_error("a level read back from its own text differs: " + error);
  return 0;
}

int ReplayFile(const std::uint8_t* data, std::size_t size) {
  InputScope scope;
  ZEB::Replay replay;
  std::string error;
  if (ZEB::Replay::Parse(Text(data, size), "fuzz.json", replay, error) == error.empty()) {
    // Starts at 1 to look back at the event before, so lists of none or one pass. Equal frames are
    // allowed: 5, 5, 7 passes, while 5, 4 throws.
    for (std::size_t i = 1; i < replay.events.size(); ++i)
      if (replay.events[i].frame < replay.events[i - 1].frame) throw std::logic_error("events out of order");
  } else if (error.empty()) {
    throw std::logic_error("a replay was refused without a message");
  }
  return 0;
}

int SaveFile(const std::uint8_t* data, std::size_t size) {
  InputScope scope;
  // The first byte chooses the path, so an empty input has nothing to choose with; this also keeps
  // size − 1 from wrapping around.
  if (size == 0) return 0;
  const std::string rest = Text(data + 1, size - 1);
  // 0 treats the rest as a whole save file, 1 as plain text to encrypt and decrypt, and any other
  // value as JSON. For example, the bytes 01 41 send "A" through the encryptor and back.
  if (data[0] == 0) {
    const std::string path = WorkDir() + "/save.dat";
    WriteFile(path, rest);
    auto json = KW::Save::SaveManager::ReadAndDecryptJson(path, "fuzz");
    KW::Save::SaveManager::GetFromJson<Record>(json, "fuzz");
  } else if (data[0] == 1) {
    if (KW::StringEncryptor::Decrypt(KW::StringEncryptor::Encrypt(rest)) != rest)
      throw std::logic_error("an encrypted text did not decrypt to itself");
  } else {
    // Goes straight to the JSON step, since random bytes would seldom get through decryption and
    // reach it.
    KW::Save::SaveManager::GetFromJson<Record>(rest, "fuzz");
  }
  return 0;
}

int BuildSettings(const std::uint8_t* data, std::size_t size) {
  InputScope scope;
  const std::string path = WorkDir() + "/build-settings.json";
  WriteFile(path, Text(data, size));
  // The lookup answers null to every name, so that the outcome depends on the input and not on the
  // machine it runs on.
  engine::BuildSettings::Load(path, [](const char*) -> const char* { return nullptr; });
  return 0;
}

int StoredValues(const std::uint8_t* data, std::size_t size) {
  InputScope scope;
  if (size == 0) return 0;
  const std::string rest = Text(data + 1, size - 1);
  const std::string dir = WorkDir() + "/store";
  engine::Application::SetPersistentDataPath(dir);
  if (data[0] == 0) {
    // The input is the database: opened, read and written as the game does.
    engine::StoreDatabase::CloseShared();
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    WriteFile(dir + "/" + engine::StoreDatabase::kFileName, rest);
    engine::SaveStore::LoadIntList("ClearStageList", {});
    engine::PreferenceStore::GetInt("Pawbridge_ClearLoop", 0);
    engine::PreferenceStore::GetString("Pawbridge_UserID", "");
    engine::PreferenceStore::SetInt("Pawbridge_AwakeCount", 1);
    // Closed again, so that the next input does not inherit a connection to this database.
    engine::StoreDatabase::CloseShared();
    return 0;
  }
  // The input is a value as stored, read back through every typed reader.
  engine::StoreDatabase& db = engine::StoreDatabase::Shared();
  // Gives up waiting for the disk after each write. That risks data only in a crash of the system
  // or a power cut, which does not matter for throwaway files.
  db.Exec("PRAGMA synchronous=OFF", "speed up the fuzzing store");
  engine::SaveStore::HasKey("k");  // makes the tables
  engine::PreferenceStore::HasKey("k");
  for (const char* table : {"save_values", "preferences"}) {
    for (const char* type : {"int", "int_list", "float", "string"}) {
      // The table name is joined into the text because SQL cannot bind it; it comes from the fixed
      // list above. The fuzzed value is bound, so it cannot change the statement.
      engine::StoreStatement put(
          db, std::string("INSERT OR REPLACE INTO ") + table + " (key, type, value) VALUES ('k', ?1, ?2)");
      put.Bind(1, std::string_view(type)).Bind(2, std::string_view(rest)).Run("store a fuzzed value");
      // All five readers run after each write, including those whose type does not match the
      // stored one: 2 tables × 4 types × 5 readers make 40 reads per input.
      engine::SaveStore::LoadInt("k", 0);
      engine::SaveStore::LoadIntList("k", {});
      engine::PreferenceStore::GetInt("k", 0);
      engine::PreferenceStore::GetFloat("k", 0);
      engine::PreferenceStore::GetString("k", "");
    }
  }
  return 0;
}

namespace {

// The files of a store as a game that was killed leaves them: written, its journal in place.
struct SoundStore {
  std::string database, journal;
};

const SoundStore& Sound() {
  // Built once and then copied by each run, since making the store costs far more than damaging a
  // copy.
  static const SoundStore store = [] {
    const std::string dir = WorkDir() + "/sound-store";
    engine::Application::SetPersistentDataPath(dir);
    // Drops any connection to another directory, so that the writes below open a store in the new
    // one.
    engine::StoreDatabase::CloseShared();
    for (int i = 0; i < 40; ++i) engine::PreferenceStore::SetInt("Pawbridge_count" + std::to_string(i), i);
    engine::SaveStore::SaveIntList("ClearStageList", {1, 2, 3, 4, 5});
    // SQLite normally moves the write-ahead log into the database and deletes it when the last
    // connection closes. This turns that off, and the files are also read below while the
    // connection is still open.
    sqlite3_db_config(engine::StoreDatabase::Shared().handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    const std::string file = dir + "/" + engine::StoreDatabase::kFileName;
    SoundStore s;
    auto read = [](const std::string& path) {
      std::ifstream in(path, std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), {});
    };
    s.database = read(file);
    s.journal = read(file + "-wal");
    engine::StoreDatabase::CloseShared();
    std::error_code ec;
    fs::remove_all(dir, ec);
    return s;
  }();
  return store;
}

}  // namespace

// Input format: bit 0 of the first byte picks the file, even for the database and odd for the
// journal; bit 1 asks for a cut. Then come groups of four bytes: a 24-bit offset, low byte first,
// and a mask to XOR in. For example, 00 05 01 00 FF flips every bit of database byte 5 + 256 =
// 261.
int StoreDamage(const std::uint8_t* data, std::size_t size) {
  InputScope scope;
  if (size == 0) return 0;
  // A copy, because the damage below is done in place and the shared original must stay whole.
  SoundStore files = Sound();
  std::string& damaged = data[0] % 2 == 0 ? files.database : files.journal;
  std::size_t cut = damaged.size();
  // An incomplete last group is ignored, and the test for empty keeps the remainder below from
  // dividing by zero.
  for (std::size_t at = 1; at + 4 <= size && !damaged.empty(); at += 4) {
    const std::size_t offset =
        (std::size_t{data[at]} | std::size_t{data[at + 1]} << 8 | std::size_t{data[at + 2]} << 16) % damaged.size();
    damaged[offset] = static_cast<char>(damaged[offset] ^ data[at + 3]);
    cut = offset;
  }
  // Cuts at the offset of the last group, even if its mask was 0. Without a group, cut is still
  // the full size and nothing is lost.
  if (data[0] & 2) damaged.resize(cut);

  const std::string dir = WorkDir() + "/damaged-store";
  engine::StoreDatabase::CloseShared();
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir, ec);
  engine::Application::SetPersistentDataPath(dir);
  const std::string file = dir + "/" + engine::StoreDatabase::kFileName;
  WriteFile(file, files.database);
  WriteFile(file + "-wal", files.journal);

  // Two reads, then two writes that each build on a stored value, so the damage is met on both
  // ways into the store.
  engine::SaveStore::LoadIntList("ClearStageList", {});
  engine::PreferenceStore::GetInt("Pawbridge_count7", 0);
  engine::PreferenceStore::IncreaseInt("Pawbridge_count3");
  engine::SaveStore::AddToIntList("ClearStageList", {}, 6);
  // Fetched before the close, as the path is asked of the open store; empty means that no file was
  // moved aside.
  const std::string aside = engine::StoreDatabase::Shared().movedAsidePath();
  engine::StoreDatabase::CloseShared();
  if (!aside.empty()) {
    std::ifstream in(aside, std::ios::binary);
    // The file set aside must match, byte for byte, the database as this run wrote it, including
    // any damage done to it.
    if (std::string(std::istreambuf_iterator<char>(in), {}) != files.database)
      throw std::logic_error("the damaged store was not kept as it was");
  }
  return 0;
}

int Configuration(const std::uint8_t* data, std::size_t size) {
  InputScope scope;
  nlohmann::json json;
  std::string error;
  // Bytes that are not JSON end here, so the checks below concern only how the record handles
  // well-formed JSON.
  if (!engine::ParseJson(Text(data, size), "so--Data.json", json, error)) return 0;
  ZEB::Data record;
  // The result is stored first, so that error is looked at only after Deserialize has run. Success
  // must come with an empty message, and failure with a filled one.
  const bool read = record.Deserialize(json, error);
  if (read != error.empty()) throw std::logic_error("the record was read with an error, or refused without one");
  // rfind with position 0 matches only at the start, so this asks whether the message begins with
  // the file's name.
  if (!read && error.rfind("so--Data.json: ", 0) != 0) throw std::logic_error("a refusal that names no file: " + error);
  // The comparisons are written as !(x >= limit) on purpose: every comparison with NaN is false,
  // so NaN is caught too, while x < limit would let it pass.
  if (read && (!(record.bodyHeight >= 0.05f) || !(record.inputStretch_Ease > 0) || !(record.baseScreenWidth >= 1) ||
               record.modelParams.empty() || !std::isfinite(record.kittySpeed_High)))
    throw std::logic_error("a value out of its range was accepted");
  return 0;
}

// The names double as folder names under the corpus and as test names, so they must stay unique
// and use only letters, digits and underscores. A new entry also needs at least one seed file, or
// its replay test fails.
const std::vector<NamedTarget>& AllTargets() {
  static const std::vector<NamedTarget> targets = {
      {"level_file", LevelFile},         {"replay_file", ReplayFile},     {"save_file", SaveFile},
      {"build_settings", BuildSettings}, {"stored_values", StoredValues}, {"store_damage", StoreDamage},
      {"configuration", Configuration},
  };
  return targets;
}

}  // namespace fuzz
