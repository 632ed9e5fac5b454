// Every shipped level played headless from its solution replay, one after another in one
// process: loading, the drag, the kittens' walk and the clear, as `pawbridge --headless
// --replay` runs it, with nothing rendered. Reports game time simulated per second of wall
// time, the median of several rounds over all the levels. The play records go to
// PAWBRIDGE_DATA_DIR, or else to a scratch folder (in /dev/shm when there is one) removed at
// the end, never to the player's.
//
//   bench_level_replay [rounds]     (default 5)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/store/StoreDatabase.h"
#include "src/play/level/Data.h"
#include "src/play/replay/Replay.h"
#include "src/scenes/GameBoot.h"

namespace {

bool LoadSolution(int level, ZEB::Replay& replay) {
  char name[32];
  std::snprintf(name, sizeof name, "replays/Level%04d.json", level);
  std::string error;
  if (ZEB::Replay::Parse(engine::Resources::LoadText(name).value_or(""), name, replay, error)) return true;
  std::fprintf(stderr, "%s\n", error.c_str());
  return false;
}

// Removes the scratch data folder, if one was made, when the run ends.
struct Scratch {
  std::string dir;
  ~Scratch() {
    engine::StoreDatabase::CloseShared();
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
};

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  engine::Log::SetConsoleEnabled(false);
  engine::Application::SetHeadless(true);
  engine::Application::SetTargetFrameRate(30);
  Scratch scratch;
  if (const char* dir = std::getenv("PAWBRIDGE_DATA_DIR"); !dir || !*dir) {
    // In memory where the system has it: the store syncs every write, and the disk's syncs
    // are not the simulation's time.
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (base / "bench_level_replay.XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::perror("bench_level_replay: scratch folder");
      return 1;
    }
    scratch.dir = pattern;
    engine::Application::SetPersistentDataPath(scratch.dir);
  }
  auto engine = std::make_unique<engine::Engine>();
  ZEB::RegisterGame();

  std::vector<ZEB::Replay> replays;
  const int levels = ZEB::Data::Ins() ? ZEB::Data::Ins()->NumberOfLevel() : 0;
  for (int level = 1; level <= levels; ++level) {
    ZEB::Replay replay;
    if (!LoadSolution(level, replay)) return 1;
    replays.push_back(std::move(replay));
  }
  if (replays.empty()) {
    std::fprintf(stderr, "no levels to play\n");
    return 1;
  }

  std::vector<double> factors;
  for (int round = 0; round < rounds; ++round) {
    long frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (const ZEB::Replay& replay : replays) {
      const ZEB::ReplayResult result = ZEB::PlayReplay(*engine, replay);
      if (result.outcome != ZEB::ReplayOutcome::Cleared) {
        std::fprintf(stderr, "the solution did not clear: %s\n", result.Line().c_str());
        return 1;
      }
      frames += result.frames;
      engine::Log::ClearEntries();
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double game = static_cast<double>(frames) / 30.0;
    factors.push_back(game / wall);
    std::printf("round %d: %zu levels, %.1f s of game time in %.3f s\n", round + 1, replays.size(), game, wall);
  }
  std::sort(factors.begin(), factors.end());
  std::printf("%.0f× real time\n", factors[factors.size() / 2]);
  return 0;
}
