#pragma once
// Plays many replays headless, each in a game of its own brought up afresh (HeadlessGame::
// Restart: a new engine, whose run-state resets leave nothing of an earlier play), so every play
// gives what `pawbridge --headless --replay` gives, whichever worker plays it and in whatever
// order. On Linux the plays are shared among forked worker processes, one a job (fork, shared
// memory); without fork (the browser), or asked to, they run one after the other in this process.
#include <chrono>
#include <vector>

#include "src/play/replay/Replay.h"

namespace ZEB::tools {

class HeadlessGame;

struct Simulation {
  bool ran = false;  // false: not started before the deadline, or its worker crashed before it
  ReplayResult result;
  float distanceToBoxes = 0;  // summed over the level's own kittens at the end (world units)
  bool Cleared() const { return ran && result.outcome == ReplayOutcome::Cleared; }
};

class SimulationPool {
 public:
  using Clock = std::chrono::steady_clock;
  // Workers: forked processes, `jobs` at once (Linux). InProcess: one play after the other in
  // this process (the browser's only way).
  enum class Mode { Workers, InProcess };
  SimulationPool(HeadlessGame& game, int jobs, Mode mode);
  // With the mode that is quicker for `jobs`: workers for several, this process for one (it
  // spares the fork) and in the browser.
  SimulationPool(HeadlessGame& game, int jobs) : SimulationPool(game, jobs, DefaultMode(jobs)) {}
  static Mode DefaultMode(int jobs);
  SimulationPool(const SimulationPool&) = delete;
  SimulationPool& operator=(const SimulationPool&) = delete;

  // One result per replay, in their order. Plays not started by `deadline` are left not run.
  std::vector<Simulation> Run(const std::vector<Replay>& replays, int graceFrames,
                              Clock::time_point deadline = Clock::time_point::max());

  int jobs() const { return jobs_; }
  // Every core of the machine (at least 1).
  static int DefaultJobs();

 private:
  HeadlessGame& game_;
  int jobs_;
  Mode mode_;
};

}  // namespace ZEB::tools
