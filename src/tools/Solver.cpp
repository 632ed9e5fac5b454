#include "src/tools/Solver.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <iomanip>
#include <ostream>
#include <regex>

#include "engine/core/Engine.h"
#include "src/play/level/LevelSource.h"
#include "src/play/levelend/ClearTimer.h"
#include "src/play/solver/SolveReport.h"
#include "src/tools/HeadlessGame.h"
#include "src/tools/OutputFile.h"

namespace ZEB::tools {
namespace {

// A play is given this long after its last event; a level is meant to clear in 5 to 20 seconds.
constexpr int kGraceFrames = 30 * 20;
// Press frames of a later drag.
constexpr int kLaterDragFrames[] = {40, 70, 100, 130, 160, 200};
// Clear times this close count as equally short.
constexpr float kSameTime = 1.f / 3.f;
// The directions around a gesture in which its neighbours lie.
const glm::vec2 kAround[] = {{1, 0},  {0.7071f, 0.7071f},   {0, 1},  {-0.7071f, 0.7071f},
                             {-1, 0}, {-0.7071f, -0.7071f}, {0, -1}, {0.7071f, -0.7071f}};
constexpr float kNeighbourDistance = 16;

// How long a gesture kept every kitten out of trouble: a play still going at its end beats any
// failure, a late failure an early one.
int Survival(const Simulation& s) {
  if (!s.ran) return -1;
  return s.result.outcome == ReplayOutcome::Failed ? s.result.frames : INT_MAX;
}

// The ranked points in their order, each at least `apart` from those kept before it; the rest
// follow in their order.
std::vector<glm::vec2> Spread(const std::vector<glm::vec2>& ranked, float apart) {
  std::vector<glm::vec2> kept, rest;
  for (const glm::vec2& p : ranked) {
    const bool near = std::any_of(kept.begin(), kept.end(),
                                  [&](const glm::vec2& k) { return glm::dot(k - p, k - p) < apart * apart; });
    (near ? rest : kept).push_back(p);
  }
  kept.insert(kept.end(), rest.begin(), rest.end());
  return kept;
}

std::vector<Drag> WithLastMoved(std::vector<Drag> drags, glm::vec2 by) {
  drags.back().motion = FitOnScreen(drags.back().motion + by);
  return drags;
}

}  // namespace

Solver::Solver(SimulationPool& pool, const LevelFile& file, int level, float gridStep, bool everyStar)
    : pool_(pool), file_(file), level_(level), gridStep_(gridStep), everyStar_(everyStar) {
  float maxLen = 0, minLen = 1e9f;
  for (const LevelCat& c : file_.cats)
    if (!c.enemy || file_.cats.size() == 1) {
      maxLen = std::max(maxLen, c.maxLength);
      minLen = std::min(minLen, c.minLength);
    }
  if (maxLen <= 0) {
    for (const LevelCat& c : file_.cats) maxLen = std::max(maxLen, c.maxLength);
    minLen = 1.2f;
  }
  if (maxLen <= 0) maxLen = 4.2f;
  reach_ = maxLen * PixelsPerWorldUnit();
  minLen_ = std::min(minLen, maxLen) * PixelsPerWorldUnit();
}

std::vector<Simulation> Solver::Play(const std::vector<std::vector<Drag>>& gestures) {
  std::size_t allowed = gestures.size();
  if (budget_ > 0) allowed = std::min<std::size_t>(allowed, static_cast<std::size_t>(std::max(0LL, budget_ - played_)));
  std::vector<Replay> replays;
  replays.reserve(allowed);
  for (std::size_t i = 0; i < allowed; ++i) replays.push_back(GestureReplay(level_, gestures[i]));
  std::vector<Simulation> sims = pool_.Run(replays, kGraceFrames, deadline_);
  sims.resize(gestures.size());  // those past the budget are not run
  for (std::size_t i = 0; i < sims.size(); ++i) {
    if (!sims[i].ran) continue;
    tried_.push_back({gestures[i], sims[i]});
    ++played_;
  }
  if (progress_) progress_(played_);
  return sims;
}

bool Solver::OutOfPlays() const { return budget_ > 0 && played_ >= budget_; }

bool Solver::Wins(const Simulation& s) const { return s.Cleared() && (!everyStar_ || s.result.stars.All()); }

glm::vec2 Solver::HeldVector(glm::vec2 motion) const {
  const glm::vec2 m = FitOnScreen(motion);
  const float len = std::sqrt(glm::dot(m, m));
  return len > reach_ ? m * (reach_ / len) : m;
}

// Drag ends on a square grid over the reach, that fit the screen, none of them shorter than a
// nudge. `offset` shifts the grid (a half step: the points between a coarser grid's).
std::vector<glm::vec2> Solver::OneDragGrid(float step, float offset) const {
  std::vector<glm::vec2> out;
  const float limit = reach_ + step * 0.5f;
  const int n = static_cast<int>(std::ceil(limit / step)) + 1;
  for (int j = n; j >= -n; --j)
    for (int i = -n; i <= n; ++i) {
      const glm::vec2 v{static_cast<float>(i) * step + offset, static_cast<float>(j) * step + offset};
      const float len = std::sqrt(glm::dot(v, v));
      if (len > limit || len < step * 0.5f) continue;
      const glm::vec2 fitted = FitOnScreen(v);
      if (fitted != v) continue;  // past the screen's edge: the edge's own points cover it
      out.push_back(v);
    }
  return out;
}

// Two drags, the first ending at firsts[i], the last at lasts[j], with max(i, j) in [from, to).
std::vector<std::vector<Drag>> Solver::TwoDragShell(const std::vector<glm::vec2>& firsts,
                                                    const std::vector<glm::vec2>& lasts, std::size_t from,
                                                    std::size_t to) const {
  std::vector<std::vector<Drag>> out;
  to = std::min(to, firsts.size());
  for (std::size_t i = 0; i < to; ++i)
    for (std::size_t j = 0; j < to; ++j) {
      if (std::max(i, j) < from || firsts[i] == lasts[j]) continue;
      const glm::vec2 first = firsts[i];
      const glm::vec2 then = lasts[j] - HeldVector(first);
      for (int frame : kLaterDragFrames) out.push_back({{FIRST_DRAG_FRAME, first}, {frame, then}});
    }
  return out;
}

std::vector<std::vector<Drag>> Solver::ThreeDragsAfter(const std::vector<Drag>& two,
                                                       const std::vector<glm::vec2>& ends) const {
  std::vector<std::vector<Drag>> out;
  const glm::vec2 held = HeldVector(HeldVector(two[0].motion) + two[1].motion);
  for (int later : {30, 60, 90, 120})
    for (const glm::vec2& end : ends) {
      std::vector<Drag> g = two;
      g.push_back({two[1].frame + later, end - held});
      out.push_back(g);
    }
  return out;
}

// Looks around the quickest clears for the one whose neighbours clear too. Every play is one
// `pawbridge --replay` would give (SimulationPool), so the best clear needs no second play.
void Solver::Refine(Solution& s) {
  std::vector<const Tried*> clears;
  for (const Tried& t : tried_)
    if (Wins(t.sim)) clears.push_back(&t);
  std::stable_sort(clears.begin(), clears.end(),
                   [](const Tried* a, const Tried* b) { return a->sim.result.clearTime < b->sim.result.clearTime; });
  if (clears.size() > 8) clears.resize(8);
  std::vector<std::vector<Drag>> probes;
  for (const Tried* c : clears)
    for (const glm::vec2& d : kAround) probes.push_back(WithLastMoved(c->drags, d * kNeighbourDistance));
  const std::vector<Simulation> sims = Play(probes);
  struct Candidate {
    const Tried* tried;
    bool quickest;
    int neighbours;
  };
  std::vector<Candidate> ranked;
  const float quickest = clears.front()->sim.result.clearTime;
  for (std::size_t c = 0; c < clears.size(); ++c) {
    int neighbours = 0;
    for (std::size_t k = 0; k < std::size(kAround); ++k) neighbours += Wins(sims[c * std::size(kAround) + k]);
    ranked.push_back({clears[c], clears[c]->sim.result.clearTime <= quickest + kSameTime, neighbours});
  }
  std::stable_sort(ranked.begin(), ranked.end(), [](const Candidate& a, const Candidate& b) {
    if (a.quickest != b.quickest) return a.quickest;
    return a.neighbours > b.neighbours;
  });
  if (ranked.empty()) return;
  const Tried& best = *ranked.front().tried;
  s.found = true;
  s.drags = best.drags;
  s.clearTime = best.sim.result.clearTime;
  s.stars = best.sim.result.stars;
}

// The widest ring around the last drag's end that clears all round.
int Solver::Window(const std::vector<Drag>& best) {
  static constexpr int kRings[] = {8, 16, 24, 32, 48, 64, 96, 128, 192, 256};
  std::vector<std::vector<Drag>> probes;
  for (int r : kRings)
    for (const glm::vec2& d : kAround) probes.push_back(WithLastMoved(best, d * static_cast<float>(r)));
  // Played whatever time is left: a ring not played would read as a ring that does not clear.
  std::vector<Replay> replays;
  for (const auto& g : probes) replays.push_back(GestureReplay(level_, g));
  const std::vector<Simulation> sims = pool_.Run(replays, kGraceFrames);
  int window = 0;
  for (std::size_t ring = 0; ring < std::size(kRings); ++ring) {
    for (std::size_t k = 0; k < std::size(kAround); ++k)
      if (!Wins(sims[ring * std::size(kAround) + k])) return window;
    window = kRings[ring];
  }
  return window;
}

Solution Solver::Solve(SimulationPool::Clock::time_point deadline) {
  deadline_ = deadline;
  Solution s;
  auto found = [&] {
    return std::any_of(tried_.begin(), tried_.end(), [this](const Tried& t) { return Wins(t.sim); });
  };
  auto out_of_time = [&] { return OutOfPlays() || SimulationPool::Clock::now() >= deadline_; };

  auto oneDrags = [&](float step, float offset) {
    std::vector<std::vector<Drag>> gestures;
    for (const glm::vec2& v : OneDragGrid(step, offset)) gestures.push_back({{FIRST_DRAG_FRAME, v}});
    Play(gestures);
  };
  // One drag over a coarse grid.
  const float coarse = gridStep_;
  oneDrags(coarse, 0);
  // Two drags: a first that kept the kittens out of trouble longest (a wall), then a last that
  // brought them nearest the boxes (a bridge), each picked from the one-drag ends, spread apart,
  // in widening sets; the one-drag points between the coarse grid's come after the first set.
  std::vector<glm::vec2> walls, bridges;
  {
    std::vector<const Tried*> ones;
    for (const Tried& t : tried_) ones.push_back(&t);
    // Among equals, the smaller gesture: the one a player tries first.
    std::stable_sort(ones.begin(), ones.end(), [](const Tried* a, const Tried* b) {
      if (Survival(a->sim) != Survival(b->sim)) return Survival(a->sim) > Survival(b->sim);
      return glm::dot(a->drags[0].motion, a->drags[0].motion) < glm::dot(b->drags[0].motion, b->drags[0].motion);
    });
    for (const Tried* t : ones) walls.push_back(t->drags[0].motion);
    std::stable_sort(ones.begin(), ones.end(),
                     [](const Tried* a, const Tried* b) { return a->sim.distanceToBoxes < b->sim.distanceToBoxes; });
    for (const Tried* t : ones) bridges.push_back(t->drags[0].motion);
    walls = Spread(walls, 2 * coarse);
    bridges = Spread(bridges, 2 * coarse);
  }
  bool fineDone = false;
  for (std::size_t from = 0, to = 6; from < walls.size() && !found() && !out_of_time(); from = to, to *= 2) {
    Play(TwoDragShell(walls, bridges, from, to));
    if (!fineDone && !found() && !out_of_time()) {
      oneDrags(coarse, coarse / 2);
      fineDone = true;
    }
  }
  // Three drags: a third after the two-drag plays that lasted longest.
  if (!found() && !out_of_time()) {
    std::vector<const Tried*> twos;
    for (const Tried& t : tried_)
      if (t.drags.size() == 2) twos.push_back(&t);
    std::stable_sort(twos.begin(), twos.end(),
                     [](const Tried* a, const Tried* b) { return Survival(a->sim) > Survival(b->sim); });
    const std::vector<glm::vec2> ends(bridges.begin(),
                                      bridges.begin() + static_cast<long>(std::min<std::size_t>(12, bridges.size())));
    for (std::size_t i = 0; i < twos.size() && !found() && !out_of_time(); ++i) {
      const std::vector<Drag> base = twos[i]->drags;
      Play(ThreeDragsAfter(base, ends));
    }
  }
  s.complete = !out_of_time();
  // The cap bounds the search; the few plays around a clear found are bounded by themselves.
  budget_ = 0;
  if (found()) {
    Refine(s);
    if (s.found) s.window = Window(s.drags);
  }
  s.tried = static_cast<long long>(tried_.size());
  for (const Tried& t : tried_) s.cleared += Wins(t.sim);
  return s;
}

namespace {

// The level number a replay of this file carries: its place among the level files of its
// folder when it is one of them, else 1.
int LevelNumberOf(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path file(path);
  static const std::regex pattern("Level[0-9]+\\.json");
  if (!std::regex_match(file.filename().string(), pattern)) return 1;
  std::vector<std::string> names;
  std::error_code ec;
  const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (std::regex_match(e.path().filename().string(), pattern)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  auto it = std::find(names.begin(), names.end(), file.filename().string());
  return it == names.end() ? 1 : static_cast<int>(it - names.begin()) + 1;
}

std::string DefaultOut(const std::string& levelFile) {
  namespace fs = std::filesystem;
  const fs::path file(levelFile);
  return (file.parent_path() / (file.stem().string() + ".replay.json")).string();
}

}  // namespace

int RunSolve(const SolveOptions& options, std::ostream& out, std::ostream& err) {
  const auto start = SimulationPool::Clock::now();
  LevelSource::UseFile(options.levelFile);
  LevelFile file;
  std::string error;
  if (!LevelSource::Load(LevelSource::Names().front(), file, error)) {
    err << "pawbridge: " << error << "\n";
    return 2;
  }
  // The replay's file is checked before the search, not after it.
  const std::string path = options.out.empty() ? DefaultOut(options.levelFile) : options.out;
  if (const std::string problem = OutputFileProblem(options.out.empty() ? "the replay" : "--out", path,
                                                    OutputKind::Replay, {options.levelFile});
      !problem.empty()) {
    err << "pawbridge: " << problem << "\n";
    return 2;
  }
  HeadlessGame game;
  SimulationPool pool(game, options.jobs > 0 ? options.jobs : SimulationPool::DefaultJobs());
  Solver solver(pool, file, 1, options.gridStep, options.everyStar);
  solver.SetPlayBudget(options.plays);
  if (options.progress) solver.SetProgress([&out](long long played) { out << SolveProgressLine(played) << std::endl; });
  const auto deadline = options.seconds > 0 ? start + std::chrono::duration_cast<SimulationPool::Clock::duration>(
                                                          std::chrono::duration<double>(options.seconds))
                                            : SimulationPool::Clock::time_point::max();
  const Solution s = solver.Solve(deadline);
  const double seconds = std::chrono::duration<double>(SimulationPool::Clock::now() - start).count();
  // The figures come last for a program reading them, after the replay is written.
  auto report = [&] {
    if (!options.progress) return;
    SolveReport r{.found = s.found,
                  .complete = s.complete,
                  .tried = s.tried,
                  .cleared = s.cleared,
                  .clearTime = s.clearTime,
                  .window = s.window,
                  .drags = static_cast<int>(s.drags.size()),
                  .starsTaken = s.stars.taken,
                  .starsTotal = s.stars.total};
    out << r.ToLine() << std::endl;
  };
  out << std::fixed << std::setprecision(1);
  out << "tried " << s.tried << " gestures, " << 100.0 * s.ClearedShare() << "% cleared (" << seconds << " s, "
      << pool.jobs() << " jobs)\n";
  if (!s.found) {
    out << "no clearing replay" << (options.everyStar ? " that takes every star" : "") << " found";
    if (options.plays > 0 && !s.complete) out << " in " << options.plays << " plays";
    else if (options.seconds > 0) out << " in " << options.seconds << " s";
    out << "\n";
    report();
    return 1;
  }
  Replay replay = GestureReplay(LevelNumberOf(options.levelFile), s.drags);
  const std::string comment = std::string(options.everyStar ? "Every star taken, found" : "Found") +
                              " by pawbridge solve: " + Describe(s.drags) + ".";
  if (!replay.SaveFile(path, comment, error)) {
    err << "pawbridge: " << error << "\n";
    return 2;
  }
  // The time as the clear screen and `--replay` show it.
  out << "best: cleared in " << ClearTimer::FormatSeconds(s.clearTime) << " sec with " << s.drags.size()
      << (s.drags.size() == 1 ? " drag " : " drags ") << Describe(s.drags) << "\n";
  out << "window: " << s.window << " px\n";
  if (s.stars.total > 0) out << "stars: taken " << s.stars.taken << " of " << s.stars.total << "\n";
  if (!s.complete) out << "the search stopped at its limit before it was done\n";
  out << "wrote " << path << "\n";
  report();
  return 0;
}

}  // namespace ZEB::tools
