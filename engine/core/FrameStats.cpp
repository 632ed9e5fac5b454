/*
 * Keeps frame durations in seconds and turns them into millisecond percentiles and text lines. A
 * scene's build time waits in built_ until BeginFrame moves it to starting_, and the Add that ends
 * that frame pairs the two. A build reported during a frame is therefore charged to the next one.
 */
#include "engine/core/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

void FrameStats::BeginFrame() {
  if (!built_) return;
  starting_ = std::move(built_);
  // A moved-from optional still holds a value, so without this reset the following frame would
  // count as a first frame too.
  built_.reset();
}

void FrameStats::Add(double seconds) {
  seconds_.push_back(seconds);
  if (!starting_) return;
  starts_.push_back({starting_->scene, starting_->seconds * 1000.0, (starting_->seconds + seconds) * 1000.0});
  starting_.reset();
}

void FrameStats::SceneBuilt(std::string scene, double seconds) { built_ = Built{std::move(scene), seconds}; }

FrameStats::Summary FrameStats::Summarise() const {
  Summary s;
  s.frames = seconds_.size();
  if (seconds_.empty()) return s;
  std::vector<double> sorted = seconds_;
  std::sort(sorted.begin(), sorted.end());
  auto rank = [&](double share) {
    const auto n = static_cast<double>(sorted.size());
    // With 10 frames, p50 takes ceil(5) = 5, index 4, and p99 takes ceil(9.9) = 10, index 9, the
    // slowest.
    const auto index = static_cast<std::size_t>(std::max(1.0, std::ceil(share * n))) - 1;
    return sorted[std::min(index, sorted.size() - 1)] * 1000.0;
  };
  s.p50 = rank(0.5);
  s.p99 = rank(0.99);
  s.p999 = rank(0.999);
  s.worst = sorted.back() * 1000.0;
  return s;
}

std::string FrameStats::Line() const {
  const Summary s = Summarise();
  char line[160];
  std::snprintf(line, sizeof line,
                "frame times over %zu frames: p50 %.2f ms, p99 %.2f ms, p99.9 %.2f ms, worst %.2f ms", s.frames, s.p50,
                s.p99, s.p999, s.worst);
  return line;
}

std::string FrameStats::Line(const SceneStart& start) {
  char line[200];
  std::snprintf(line, sizeof line, "first frame of scene \"%s\": %.2f ms (building it %.2f ms)", start.scene.c_str(),
                start.firstFrame, start.building);
  return line;
}

}  // namespace engine
