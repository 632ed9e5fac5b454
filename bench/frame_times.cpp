// The game's frame times over a stretch of play in a window, as a player first launches it (a
// fresh data folder: the splash, then level 1, its kittens walking on their own): the p50,
// p99, p99.9 and the worst frame that `--frame-stats` reports, and the first frame of each
// scene reached, a level after the splash among them. Runs the game the given number of seconds
// per launch and takes the medians over the launches; the p99.9 is the last line.
//
//   bench_frame_times [seconds] [launches]     (default 60 and 1; needs DISPLAY, see bench/README.md)
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/WindowRuns.h"

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::max(1.0, std::atof(argv[1])) : 60.0;
  const int launches = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
  if (!bench::PrepareDisplay("bench_frame_times")) return 1;
  const std::string stats = "pawbridge: frame times over ";
  std::vector<double> p50, p99, p999, worst, level1;
  for (int launch = 0; launch < launches; ++launch) {
    bench::ScratchDir data;
    const auto err = bench::StderrOfRun(
        {bench::GameExe(), "--data-dir", data.path, "--frames", "100000000", "--frame-stats"}, seconds);
    if (!err || bench::FigureAfter(*err, stats, "p99.9 ") < 0) {
      std::fprintf(stderr, "bench_frame_times: the game reported no frame times\n");
      return 1;
    }
    p50.push_back(bench::FigureAfter(*err, stats, "p50 "));
    p99.push_back(bench::FigureAfter(*err, stats, "p99 "));
    p999.push_back(bench::FigureAfter(*err, stats, "p99.9 "));
    worst.push_back(bench::FigureAfter(*err, stats, "worst "));
    level1.push_back(bench::FigureAfter(*err, "pawbridge: first frame of scene \"Level0001\"", ": "));
    std::printf(
        "launch %d: %.0f frames; p50 %.2f ms, p99 %.2f ms, p99.9 %.2f ms, worst %.2f ms; level 1's first "
        "frame after the splash %.2f ms\n",
        launch + 1, bench::FigureAfter(*err, stats, ""), p50.back(), p99.back(), p999.back(), worst.back(),
        level1.back());
  }
  std::printf(
      "medians over %d launches of %.0f s: p50 %.2f ms, p99 %.2f ms, worst %.2f ms, level 1's first frame "
      "%.2f ms\n",
      launches, seconds, bench::Median(p50), bench::Median(p99), bench::Median(worst), bench::Median(level1));
  std::printf("p99.9 %.2f ms\n", bench::Median(p999));
  return 0;
}
