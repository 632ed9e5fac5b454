#pragma once
// The solver run in the background on one level: the hint of a level that has no replay, the
// editor's rating. It is `pawbridge solve` on a copy of the level, in a worker process of its
// own (engine/core/WorkerProcess): its simulations share no engine, store or sound with the game
// being played, and the game's frames go first. Poll it once a frame, or wait for it. The search
// is capped by plays, not by time, so the same level and request give the same answer on any
// machine; its replay is on the solver's screen (540 × 960), like the shipped ones.
#include <memory>
#include <string>

#include "engine/core/WorkerProcess.h"
#include "src/play/replay/Replay.h"
#include "src/play/solver/SolveReport.h"

namespace ZEB {

struct LevelFile;

struct SolveRequest {
  long long plays = 4000;  // the search's cap: gestures played (about a minute and a half on a core)
  int jobs = 1;            // simulations at once
  float gridStep = 48;     // pixels between the one-drag grid's drag ends
  bool everyStar = false;  // only a clear that takes every star counts
};

class BackgroundSolver {
 public:
  enum class State {
    Searching,
    Found,     // replay() clears the level; report() has the figures
    NotFound,  // the whole search (or its cap) found no clear; report() has the figures
    Failed,    // the search could not run or broke off: error() says why
  };

  // Starts at once; a failure to start shows as Failed.
  explicit BackgroundSolver(const LevelFile& level, const SolveRequest& request = {});
  ~BackgroundSolver();  // stops the search and removes its files
  BackgroundSolver(const BackgroundSolver&) = delete;
  BackgroundSolver& operator=(const BackgroundSolver&) = delete;

  // Reads what the search said since the last call, without waiting.
  State Poll();
  // Waits for the search's end.
  State Wait();
  // Stops the search; it ends as Failed ("stopped").
  void Cancel();

  State state() const { return state_; }
  bool Done() const { return state_ != State::Searching; }
  long long played() const { return played_; }  // gestures played so far
  long long cap() const { return request_.plays; }
  const SolveReport& report() const { return report_; }
  const Replay& replay() const { return replay_; }
  const std::string& error() const { return error_; }

  // The program that searches: the game's own executable (set at its start). With none, a
  // search fails at once.
  static void SetProgram(const std::string& path);

 private:
  void Take(const std::vector<std::string>& lines);
  void Finish();
  void Fail(const std::string& why);

  SolveRequest request_;
  engine::WorkerProcess worker_;
  std::string folder_;  // the level's copy and the replay found, removed at the end
  State state_ = State::Searching;
  long long played_ = 0;
  SolveReport report_;
  bool reported_ = false;
  std::string said_;  // its last line that was neither progress nor its figures (a refusal)
  Replay replay_;
  std::string error_;
};

}  // namespace ZEB
