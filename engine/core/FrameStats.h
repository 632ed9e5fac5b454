#pragma once
// The wall-clock time each frame took, for `--frame-stats`: a player's report or a benchmark reads
// the median, the slow tail and the worst frame of a run. Headless or windowed alike; keeping it
// changes nothing the game computes.
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class FrameStats {
 public:
  void Add(double seconds) { seconds_.push_back(seconds); }

  struct Summary {
    std::size_t frames = 0;
    double p50 = 0, p99 = 0, p999 = 0, worst = 0;  // milliseconds
  };
  // Nearest-rank percentiles: each figure is the time of a frame that really happened.
  Summary Summarise() const;
  // "frame times over N frames: p50 0.42 ms, p99 1.10 ms, p99.9 2.31 ms, worst 5.02 ms"
  std::string Line() const;

 private:
  std::vector<double> seconds_;
};

}  // namespace engine
