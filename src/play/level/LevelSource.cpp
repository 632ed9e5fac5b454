/*
 * Keeps the process-wide choice of level source and works out level names, paths, contents,
 * replays and record keeping from it. The Use functions replace one shared State as a whole, and
 * the lookups branch on its kind, so the same level name can lead to different files once the
 * choice changes. Two more shared values stand beside it: the sandbox flag, and a single
 * handed-over level, which HandOver fills and LoadForScene empties.
 */
#include "src/play/level/LevelSource.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "src/play/level/LevelFile.h"

namespace ZEB {
namespace {
namespace fs = std::filesystem;

enum class Kind { Shipped, Folder, File, Memory };

// The kind decides which fields count: Shipped uses none, Folder and File use the path, and Memory
// must have `level` set, since Load dereferences it.
struct State {
  Kind kind = Kind::Shipped;
  std::string path;                        // the folder or the file; the held level's label
  std::shared_ptr<const LevelFile> level;  // the held level
  std::shared_ptr<const Replay> replay;    // the held level's solution, if any
};

State& Current() {
  static State state;
  return state;
}

bool& Sandbox() {
  static bool sandbox = false;
  return sandbox;
}

struct HandedLevel {
  std::string name;
  std::optional<LevelFile> level;
};

HandedLevel& Handed() {
  static HandedLevel handed;
  return handed;
}

// A level handed over in one run is not the start of the next.
[[maybe_unused]] const bool kHandedResets = engine::Engine::AddRunStateReset([] { Handed() = HandedLevel{}; });

bool IsLevelFileName(const std::string& file) {
  static const std::regex pattern("Level[0-9]+\\.json");
  return std::regex_match(file, pattern);
}

std::string Join(const std::string& dir, const std::string& file) {
  if (dir.empty() || dir.back() == '/') return dir + file;
  return dir + "/" + file;
}

}  // namespace

void LevelSource::UseShipped() { Current() = State{}; }
void LevelSource::UseFolder(const std::string& dir) { Current() = State{Kind::Folder, dir, nullptr, nullptr}; }
void LevelSource::UseFile(const std::string& path) { Current() = State{Kind::File, path, nullptr, nullptr}; }
void LevelSource::UseLevel(const LevelFile& level, const std::string& label, std::shared_ptr<const Replay> replay) {
  Current() = State{Kind::Memory, label, std::make_shared<const LevelFile>(level), std::move(replay)};
}

LevelSource::Choice LevelSource::Chosen() {
  const State& s = Current();
  return Choice{static_cast<int>(s.kind), s.path, s.level, s.replay, Sandbox()};
}

// Puts back the sandbox flag along with the source; the other Use functions leave that flag as it
// was.
void LevelSource::Use(const Choice& choice) {
  Current() = State{static_cast<Kind>(choice.kind), choice.path, choice.level, choice.replay};
  Sandbox() = choice.sandbox;
}

std::vector<std::string> LevelSource::Names() {
  const State& s = Current();
  std::vector<std::string> names;
  switch (s.kind) {
    case Kind::Shipped:
      // Drops the folder part: in "levels/Level0001" the last slash is at 6, so the name starts at
      // 7. Without a slash, npos + 1 wraps to 0 and the whole string is kept.
      for (const std::string& listed : engine::Resources::ListFolder("levels"))
        names.push_back(listed.substr(listed.find_last_of('/') + 1));
      break;
    case Kind::Folder: {
      std::error_code ec;
      // With `ec` passed, a folder that cannot be opened gives an empty range here instead of an
      // exception, and so an empty list of names.
      for (const auto& e : fs::directory_iterator(s.path, ec)) {
        const std::string file = e.path().filename().string();
        if (e.is_regular_file(ec) && IsLevelFileName(file)) names.push_back(e.path().stem().string());
      }
      // Directory order is unspecified, while a level's number is its place in this list. Names
      // compare as text: Level0002 comes before Level0010, but without the padding Level10 would
      // come before Level2.
      std::sort(names.begin(), names.end());
      break;
    }
    case Kind::File: names.push_back(fs::path(s.path).stem().string()); break;
    case Kind::Memory: names.push_back("Level0001"); break;
  }
  return names;
}

std::string LevelSource::FilePath(const std::string& name) {
  const State& s = Current();
  switch (s.kind) {
    case Kind::Shipped: return "assets/levels/" + name + ".json";
    case Kind::Folder: return Join(s.path, name + ".json");
    case Kind::File:
    case Kind::Memory: return s.path;
  }
  return name;
}

std::string LevelSource::DiskPath(const std::string& name) {
  if (Current().kind == Kind::Shipped) return Join(engine::Application::assetsPath(), "levels/" + name + ".json");
  return FilePath(name);
}

bool LevelSource::Load(const std::string& name, LevelFile& out, std::string& error) {
  const State& s = Current();
  if (s.kind == Kind::Shipped) return LevelFile::Load("levels/" + name, out, error);
  if (s.kind == Kind::Memory) {
    out = *s.level;
    error.clear();
    return true;
  }
  const std::string file = FilePath(name);
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    out = LevelFile{};
    error = file + ": no such level file";
    return false;
  }
  return LevelFile::LoadFile(file, file, out, error);
}

void LevelSource::HandOver(const std::string& name, const LevelFile& level) { Handed() = HandedLevel{name, level}; }

bool LevelSource::LoadForScene(const std::string& name, LevelFile& out, std::string& error) {
  // Empties the slot whatever name it holds, so a handed-over level serves one load at most and a
  // leftover from an abandoned start cannot reach a later scene. Moving from an optional leaves it
  // engaged, hence the explicit reset that follows.
  HandedLevel handed = std::move(Handed());
  Handed() = HandedLevel{};
  if (handed.level && handed.name == name) {
    out = std::move(*handed.level);
    error.clear();
    return true;
  }
  return Load(name, out, error);
}

// The pointer looks into the shared slot, so it must not be kept past the next HandOver,
// LoadForScene or run reset.
const LevelFile* LevelSource::HandedOver(const std::string& name) {
  const HandedLevel& handed = Handed();
  return handed.level && handed.name == name ? &*handed.level : nullptr;
}

std::string LevelSource::ReplayPath(const std::string& name) {
  const State& s = Current();
  if (s.kind == Kind::Shipped) return Join(engine::Application::assetsPath(), "replays/" + name + ".json");
  if (s.kind == Kind::Memory) return "";
  return ReplayBeside(FilePath(name));
}

std::string LevelSource::ReplayBeside(const std::string& levelFile) {
  const fs::path level(levelFile);
  return (level.parent_path() / (level.stem().string() + ".replay.json")).string();
}

// A held level answers only to Level0001, the one name Names gives it. The pointer is borrowed: it
// lasts while the State, or a Choice copied from it, still holds the replay.
const Replay* LevelSource::HeldReplay(const std::string& name) {
  const State& s = Current();
  return s.kind == Kind::Memory && name == "Level0001" ? s.replay.get() : nullptr;
}

std::string LevelSource::StarsReplayPath(const std::string& name) {
  const State& s = Current();
  if (s.kind == Kind::Shipped) return Join(engine::Application::assetsPath(), "replays/" + name + ".stars.json");
  const fs::path level(FilePath(name));
  return (level.parent_path() / (level.stem().string() + ".stars.replay.json")).string();
}

std::string LevelSource::Where() {
  const State& s = Current();
  return s.kind == Kind::Shipped ? "assets/levels/" : s.path;
}

std::string LevelSource::Problem() {
  const State& s = Current();
  std::error_code ec;
  switch (s.kind) {
    case Kind::Shipped: return "";
    case Kind::Folder:
      if (!fs::is_directory(s.path, ec)) return s.path + ": no such folder of levels";
      if (Names().empty()) return s.path + ": no level files (LevelNNNN.json) in the folder";
      return "";
    case Kind::File:
      if (!fs::is_regular_file(s.path, ec)) return s.path + ": no such level file";
      return "";
    case Kind::Memory: return "";
  }
  return "";
}

bool LevelSource::IsShipped() { return Current().kind == Kind::Shipped; }

void LevelSource::SetSandbox(bool sandbox) { Sandbox() = sandbox; }

LevelRecords LevelSource::Records() {
  // Tested before the source, so the sandbox keeps shipped levels out of the records too.
  if (Sandbox()) return LevelRecords::None;
  return IsShipped() ? LevelRecords::Shipped : LevelRecords::OwnClears;
}

std::string LevelSource::ContentKey(const LevelFile& level) {
  // FNV-1a, 64 bits: stable everywhere, and far from colliding among a player's levels.
  std::uint64_t h = 0xcbf29ce484222325ull;
  // Bytes are taken unsigned, so one above 127 is not sign-extended into the upper bits of the
  // hash. The text includes the title and the maker's notes, so changing either gives a new key.
  for (const unsigned char c : level.ToJson()) h = (h ^ c) * 0x100000001b3ull;
  // Sixteen hex digits and the terminator; zero padding gives keys one fixed length.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

}  // namespace ZEB
