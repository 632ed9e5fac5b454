/*
 * Runs a level search in a child process and turns its printed lines and exit status into a state,
 * figures and a replay. The constructor saves the level into a fresh folder and starts the program
 * given to SetProgram, so that call has to come first. Poll or Wait hand the output to Take and,
 * once the worker has ended, Finish settles on Found, NotFound or Failed. After that the state no
 * longer changes, and the folder stays until the destructor.
 */
#include "src/play/solver/BackgroundSolver.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "src/play/level/LevelFile.h"

namespace ZEB {
namespace {

// A function-local static is built on first use, so SetProgram does not depend on the order of
// static initialisation.
std::string& Program() {
  static std::string program;
  return program;
}

constexpr const char* kLevelName = "Level0001.json";
constexpr const char* kReplayName = "Level0001.replay.json";

// A folder of its own under the system's temporary folder, readable by this user only.
std::string MakeFolder(std::string& error) {
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) {
    error = "no temporary folder: " + ec.message();
    return "";
  }
  // mkdtemp writes the chosen name over the six X's in place, so pattern holds the real path
  // afterwards.
  std::string pattern = (base / "pawbridge-solve-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    error = "cannot make a folder in " + base.string();
    return "";
  }
  return pattern;
}

}  // namespace

void BackgroundSolver::SetProgram(const std::string& path) { Program() = path; }

BackgroundSolver::BackgroundSolver(const LevelFile& level, const SolveRequest& request) : request_(request) {
  if (Program().empty()) {
    Fail("no solver program is set");
    return;
  }
  std::string error;
  folder_ = MakeFolder(error);
  if (folder_.empty()) {
    Fail(error);
    return;
  }
  const std::string levelPath = folder_ + "/" + kLevelName;
  if (!level.Save(levelPath, error)) {
    Fail(error);
    return;
  }
  std::vector<std::string> args{"solve",     levelPath,
                                "--out",     folder_ + "/" + kReplayName,
                                "--jobs",    std::to_string(std::max(1, request.jobs)),
                                "--grid",    std::to_string(static_cast<int>(request.gridStep)),
                                "--plays",   std::to_string(std::max(1LL, request.plays)),
                                "--progress"};
  if (request.everyStar) args.push_back("--stars");
  if (!worker_.Start(Program(), args, error)) Fail(error);
}

BackgroundSolver::~BackgroundSolver() {
  // The worker is stopped before its folder is removed, so that it is not still using the files
  // there.
  worker_.Stop();
  if (!folder_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
}

void BackgroundSolver::Take(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    // A line is tried as progress, then as figures; any other non-empty line overwrites said_, so
    // the last one is what Finish can show as the error.
    if (const auto n = SolveProgressOf(line)) {
      played_ = *n;
    } else if (const auto r = SolveReport::FromLine(line)) {
      report_ = *r;
      reported_ = true;
    } else if (!line.empty()) {
      said_ = line;
    }
  }
}

BackgroundSolver::State BackgroundSolver::Poll() {
  if (state_ != State::Searching) return state_;
  Take(worker_.ReadLines());
  if (!worker_.Running()) {
    // Lines written between the first read and the exit would be lost without this second read,
    // and Finish fails a search whose figures it has not seen.
    Take(worker_.ReadLines());
    Finish();
  }
  return state_;
}

BackgroundSolver::State BackgroundSolver::Wait() {
  if (state_ != State::Searching) return state_;
  Take(worker_.Wait());
  Finish();
  return state_;
}

void BackgroundSolver::Cancel() {
  if (state_ != State::Searching) return;
  worker_.Stop();
  Fail("stopped");
}

// The worker has ended: exit 0 with its replay written, 1 when nothing cleared, else refused.
void BackgroundSolver::Finish() {
  const int status = worker_.exitStatus();
  if (!reported_ || (status != 0 && status != 1)) {
    Fail(said_.empty() ? "the search ended without its figures (exit status " + std::to_string(status) + ")" : said_);
    return;
  }
  // The final figures replace the count from the last progress line, which may lag behind.
  played_ = report_.tried;
  if (!report_.found) {
    state_ = State::NotFound;
    return;
  }
  std::string error;
  if (!Replay::LoadFile(folder_ + "/" + kReplayName, replay_, error)) {
    Fail("the search's replay cannot be read: " + error);
    return;
  }
  state_ = State::Found;
}

void BackgroundSolver::Fail(const std::string& why) {
  state_ = State::Failed;
  error_ = why;
}

}  // namespace ZEB
