/*
 * Decides whether an output path may be written, by tests that run from the strictest to the most
 * lenient. Store files are refused even before they exist, then a path with nothing there passes.
 * An existing file must be a regular one that the run does not read, and must be empty or already
 * of the kind to be written.
 */
#include "src/tools/OutputFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/store/StoreDatabase.h"
#include "src/play/level/LevelSource.h"
#include "src/play/replay/Replay.h"

namespace ZEB::tools {
namespace {

namespace fs = std::filesystem;

// Compares the files themselves, not their spelling, so a link or a relative path to an input is
// still recognised. An error, such as a missing file, counts as different.
bool Same(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec) && !ec;
}

// The store's database, its journal and shared memory, and the copies kept of damaged ones.
bool IsStoreFile(const fs::path& file) {
  // The file may not exist yet, hence weakly_canonical, and the prefix match also catches names
  // with something added after the database's name.
  std::error_code ec;
  const fs::path dir = engine::Application::persistentDataPathUnmade();
  const fs::path parent = fs::weakly_canonical(fs::absolute(file, ec), ec).parent_path();
  const std::string name = file.filename().string();
  return name.rfind(engine::StoreDatabase::kFileName, 0) == 0 && Same(parent, dir);
}

bool IsPng(const fs::path& file) {
  static const char kSignature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
  char head[8] = {};
  std::ifstream in(file, std::ios::binary);
  return in.read(head, sizeof head) && std::equal(head, head + 8, kSignature);
}

bool IsReplay(const fs::path& file) {
  Replay replay;
  std::string error;
  return Replay::LoadFile(file.string(), replay, error);
}

}  // namespace

std::string OutputFileProblem(const std::string& option, const std::string& path, OutputKind kind,
                              const std::vector<std::string>& reads) {
  const std::string named = option + " " + path + ": ";
  const fs::path file(path);
  if (IsStoreFile(file)) return named + "that is a file of the game's store; it is not written over";
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (!fs::exists(status)) return {};
  if (!fs::is_regular_file(status)) return named + "not a regular file";
  std::vector<std::string> inputs = reads;
  for (const std::string& name : LevelSource::Names()) inputs.push_back(LevelSource::DiskPath(name));
  for (const std::string& input : inputs)
    if (Same(file, input)) return named + "that is a file this run reads; it is not written over";
  // Comes after the input check, so an empty file that the run reads is still refused.
  if (fs::file_size(file, ec) == 0 && !ec) return {};
  if (kind == OutputKind::Png && !IsPng(file)) return named + "that file is not a PNG image; it is not written over";
  if (kind == OutputKind::Replay && !IsReplay(file)) return named + "that file is not a replay; it is not written over";
  return {};
}

}  // namespace ZEB::tools
