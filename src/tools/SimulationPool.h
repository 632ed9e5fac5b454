#pragma once
// Plays many replays headless, on every core. The engine keeps process-wide state (time, scenes,
// the random generator, the records), so each play runs in a process of its own, forked: every
// play starts from the same state and gives the same result whichever worker runs it, in
// whatever order. Linux (fork, pipes, shared memory).
//
// Two kinds of play. Cold plays start from the state before any play, as a run of
// `pawbridge --headless --replay` does; they come from a server process forked when the pool is
// made. Warm plays start from a process that has played the level once, which spares each of
// them building the art, texts and records again (several times quicker); a warm play's clear
// time can differ from the cold one's by a frame, so what is written or judged is confirmed cold.
#include <chrono>
#include <sys/types.h>
#include <vector>

#include "src/play/replay/Replay.h"

namespace engine {
class Engine;
}

namespace ZEB::tools {

struct Simulation {
  bool ran = false;  // false: not started before the deadline, or the play crashed
  ReplayResult result;
  float distanceToBoxes = 0;  // summed over the level's own kittens at the end (world units)
  bool Cleared() const { return ran && result.outcome == ReplayOutcome::Cleared; }
};

class SimulationPool {
 public:
  using Clock = std::chrono::steady_clock;
  // `engine` has the game registered and has played nothing yet; `jobs` plays run at once.
  SimulationPool(engine::Engine& engine, int jobs);
  ~SimulationPool();
  SimulationPool(const SimulationPool&) = delete;
  SimulationPool& operator=(const SimulationPool&) = delete;

  // One result per replay, in their order. Plays not started by `deadline` are left not run.
  std::vector<Simulation> Run(const std::vector<Replay>& replays, int graceFrames,
                              Clock::time_point deadline = Clock::time_point::max());
  std::vector<Simulation> RunCold(const std::vector<Replay>& replays, int graceFrames);

  int jobs() const { return jobs_; }
  // Every core of the machine (at least 1).
  static int DefaultJobs();

 private:
  void WarmUp(int level);

  engine::Engine& engine_;
  int jobs_;
  bool warmed_ = false;
  pid_t server_ = -1;
  int toServer_ = -1, fromServer_ = -1;
};

}  // namespace ZEB::tools
