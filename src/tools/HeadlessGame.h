#pragma once
// The game brought up headless for the level tools, as `--headless --replay` brings it up: a
// fixed seed, no audio device, the game registered on a fresh engine, and a store that lives in
// memory (the tools leave no trace in the data directory and read nothing stored there), and
// the levels played in the sandbox (no records, analytics or ads, LevelSource::SetSandbox).
#include <memory>

namespace engine {
class Engine;
}

namespace ZEB::tools {

class HeadlessGame {
 public:
  HeadlessGame();
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  engine::Engine& engine() { return *engine_; }
  // A new engine with the game registered, as at the start: what the last one played is gone.
  void Restart();

 private:
  void Start();
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace ZEB::tools
