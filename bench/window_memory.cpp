// Peak memory of the game in a window beside that of a bare window with the same renderer,
// run side by side in turn: (a) bench_render_bare_window, the game's window and SDL renderer
// drawing a few frames and nothing else, and (b) the game in a window playing level 1 from
// its solution replay and showing the clear screen after it, with a fresh data folder. Each
// peak is the child's maximum resident set (wait4). Reports the medians of a few rounds and,
// last, the game's peak as a multiple of the bare window's: what the game itself holds beyond
// the window system and the GL stack.
//
//   bench_window_memory [rounds]     (default 3; needs DISPLAY, see bench/README.md)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/WindowRuns.h"

namespace {

bool Measure(const std::vector<std::string>& args, const char* what, double& peakMb) {
  const pid_t pid = bench::Spawn(args, -1);
  const bench::Ended ended = pid < 0 ? bench::Ended{} : bench::Wait(pid);
  if (ended.status != 0) {
    std::fprintf(stderr, "bench_window_memory: %s (%s) ended with status %d\n", what, args[0].c_str(), ended.status);
    return false;
  }
  peakMb = ended.peakMb;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  if (!bench::PrepareDisplay("bench_window_memory")) return 1;
  const std::string bare =
      (std::filesystem::path(bench::SelfExe()).parent_path() / "bench_render_bare_window").string();
  const std::string replay = std::string(PB_SOURCE_ASSETS_DIR) + "/replays/Level0001.json";
  std::vector<double> bareMb, gameMb;
  for (int round = 0; round < rounds; ++round) {
    double a = 0, b = 0;
    if (!Measure({bare, "30"}, "the bare window", a)) return 1;
    bench::ScratchDir data;
    if (!Measure({bench::GameExe(), "--data-dir", data.path, "--level", "1", "--replay", replay, "--frames", "150"},
                 "the game playing level 1", b))
      return 1;
    bareMb.push_back(a);
    gameMb.push_back(b);
    std::printf("round %d: bare window %.1f MB, the game playing level 1 %.1f MB\n", round + 1, a, b);
  }
  const double a = bench::Median(bareMb), b = bench::Median(gameMb);
  std::printf("medians: bare window %.1f MB, the game %.1f MB (%.1f MB more)\n", a, b, b - a);
  std::printf("%.2f× a bare window's peak memory\n", b / a);
  return 0;
}
