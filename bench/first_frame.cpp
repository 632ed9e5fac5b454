// Each level's first frame in a window with the level started directly (`pawbridge --level N`,
// a fresh data folder each launch, so that nothing was painted or made in an earlier run): from
// the start of its building to the end of the first frame that draws it, as `--frame-stats`
// reports it. Prints each level's median over the launches, then the median and the worst over
// the levels; the worst is the last line. (A level reached in play, after the splash or the
// level before it: bench_frame_times.)
//
//   bench_first_frame [launches per level] [level ...]     (default 1, every level; needs DISPLAY,
//                                                           see bench/README.md)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/WindowRuns.h"

namespace {

int ShippedLevels() {
  int count = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(PB_SOURCE_ASSETS_DIR) + "/levels", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() == 14 && name.rfind("Level", 0) == 0 && name.ends_with(".json")) ++count;
  }
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  const int launches = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
  if (!bench::PrepareDisplay("bench_first_frame")) return 1;
  std::vector<int> levels;
  for (int i = 2; i < argc; ++i) levels.push_back(std::atoi(argv[i]));
  if (levels.empty())
    for (int level = 1; level <= ShippedLevels(); ++level) levels.push_back(level);
  if (levels.empty()) {
    std::fprintf(stderr, "bench_first_frame: no levels in %s/levels\n", PB_SOURCE_ASSETS_DIR);
    return 1;
  }
  std::vector<double> medians;
  double worst = 0;
  int worstLevel = 0;
  for (int level : levels) {
    char scene[32];
    std::snprintf(scene, sizeof scene, "Level%04d", level);
    std::vector<double> firsts;
    for (int launch = 0; launch < launches; ++launch) {
      bench::ScratchDir data;
      const auto err = bench::StderrOfRun({bench::GameExe(), "--data-dir", data.path, "--level", std::to_string(level),
                                           "--frames", "10", "--frame-stats"},
                                          60);
      const double ms =
          err ? bench::FigureAfter(*err, "pawbridge: first frame of scene \"" + std::string(scene) + "\"", ": ") : -1;
      if (ms < 0) {
        std::fprintf(stderr, "bench_first_frame: level %d reported no first frame\n", level);
        return 1;
      }
      firsts.push_back(ms);
    }
    const double median = bench::Median(firsts);
    medians.push_back(median);
    if (median > worst) worst = median, worstLevel = level;
    std::printf("level %d: first frame %.1f ms (median of %d)\n", level, median, launches);
  }
  std::printf("over %zu levels: median %.1f ms, worst %.1f ms (level %d)\n", medians.size(), bench::Median(medians),
              worst, worstLevel);
  std::printf("first frame of a level started directly: worst %.1f ms\n", worst);
  return 0;
}
