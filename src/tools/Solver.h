#pragma once
// The search for a replay that clears a level: one drag first (its end over a grid of the
// animals' reach), then two drags at chosen frames (a wall first, a bridge a moment later),
// then three. The best clear is the shortest (clears within a third of a second of it count as
// equally short), and among those the one whose neighbours also clear. The level's window is
// how far the last drag's end can move around the best gesture, in every direction, and still
// clear.
#include <chrono>
#include <deque>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "src/play/level/LevelFile.h"
#include "src/play/props/StarCount.h"
#include "src/tools/Gesture.h"
#include "src/tools/SimulationPool.h"

namespace ZEB::tools {

struct Solution {
  bool found = false;
  bool complete = true;  // false: the time or the play cap ran out before the search was done
  long long tried = 0;   // gestures played in the search
  long long cleared = 0;
  std::vector<Drag> drags;
  float clearTime = 0;
  int window = 0;   // pixels
  StarCount stars;  // taken by the best clear
  double ClearedShare() const { return tried ? static_cast<double>(cleared) / static_cast<double>(tried) : 0; }
};

class Solver {
 public:
  // `level` is the level's number in the running game (its scene is registered).
  // `gridStep`: pixels between the one-drag grid's drag ends. `everyStar`: only a clear that
  // takes every star of the level counts.
  Solver(SimulationPool& pool, const LevelFile& file, int level, float gridStep = 48, bool everyStar = false);
  Solution Solve(SimulationPool::Clock::time_point deadline);
  // At most `plays` gestures played (0: no cap). Unlike a deadline, a cap gives the same search
  // and the same result on any machine, however busy.
  void SetPlayBudget(long long plays) { budget_ = plays; }
  // Told the number of gestures played so far after each batch of plays.
  void SetProgress(std::function<void(long long played)> progress) { progress_ = std::move(progress); }

 private:
  struct Tried {
    std::vector<Drag> drags;
    Simulation sim;
  };
  // Plays each gesture; every one that ran counts as tried.
  std::vector<Simulation> Play(const std::vector<std::vector<Drag>>& gestures);
  std::vector<glm::vec2> OneDragGrid(float step, float offset) const;
  std::vector<std::vector<Drag>> TwoDragShell(const std::vector<glm::vec2>& firsts, const std::vector<glm::vec2>& lasts,
                                              std::size_t from, std::size_t to) const;
  std::vector<std::vector<Drag>> ThreeDragsAfter(const std::vector<Drag>& two,
                                                 const std::vector<glm::vec2>& ends) const;
  void Refine(Solution& s);
  int Window(const std::vector<Drag>& best);
  glm::vec2 HeldVector(glm::vec2 motion) const;  // the animals' drag vector after a drag, pixels
  bool Wins(const Simulation& s) const;          // a clear (taking every star, when asked)
  bool OutOfPlays() const;

  SimulationPool& pool_;
  LevelFile file_;
  int level_;
  float reach_;   // pixels of pointer motion to the longest animal's full length
  float minLen_;  // pixels
  float gridStep_;
  bool everyStar_;
  SimulationPool::Clock::time_point deadline_{};
  long long budget_ = 0;
  long long played_ = 0;
  std::function<void(long long)> progress_;
  std::deque<Tried> tried_;  // a deque: what points into it stays valid as it grows
};

struct SolveOptions {
  std::string levelFile;
  std::string out;         // empty: <level>.replay.json next to the level file
  double seconds = 60;     // 0: no time limit
  int jobs = 0;            // 0: every core
  float gridStep = 48;     // pixels
  bool everyStar = false;  // search for a clear that takes every star
  long long plays = 0;     // at most this many gestures (0: no cap)
  // For a program that runs the search in the background: "progress N" lines as it goes and a
  // last "result ..." line of the figures (SolveReport reads them).
  bool progress = false;
};

// `pawbridge solve`: exit 0 with the replay written, 1 when the time ran out, 2 for a refused
// file or a replay that cannot be written.
int RunSolve(const SolveOptions& options, std::ostream& out, std::ostream& err);

}  // namespace ZEB::tools
