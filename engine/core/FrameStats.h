#pragma once
// The wall-clock time each frame took, for `--frame-stats`: a player's report or a benchmark reads
// the median, the slow tail and the worst frame of a run, and each scene's first frame. Headless
// or windowed alike; keeping it changes nothing the game computes.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FrameStats {
 public:
  // A frame begins; one ended, taking `seconds`.
  void BeginFrame();
  void Add(double seconds);
  // A scene took effect, its building taking `seconds`: the next frame to begin is its first,
  // which the player waits for from the building's start to that frame's end.
  void SceneBuilt(std::string scene, double seconds);

  struct Summary {
    std::size_t frames = 0;
    double p50 = 0, p99 = 0, p999 = 0, worst = 0;  // milliseconds
  };
  // Nearest-rank percentiles: each figure is the time of a frame that really happened.
  Summary Summarise() const;
  // "frame times over N frames: p50 0.42 ms, p99 1.10 ms, p99.9 2.31 ms, worst 5.02 ms"
  std::string Line() const;

  struct SceneStart {
    std::string scene;
    double building = 0, firstFrame = 0;  // milliseconds; the first frame's includes the building
  };
  const std::vector<SceneStart>& sceneStarts() const { return starts_; }
  // "first frame of scene \"Level0005\": 12.40 ms (building it 2.90 ms)"
  static std::string Line(const SceneStart& start);

 private:
  struct Built {
    std::string scene;
    double seconds = 0;
  };
  std::vector<double> seconds_;
  std::optional<Built> built_, starting_;
  std::vector<SceneStart> starts_;
};

}  // namespace engine
