#include "src/tools/Verifier.h"

#include <chrono>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "src/play/level/LevelFile.h"
#include "src/play/level/LevelSource.h"
#include "src/play/replay/Replay.h"
#include "src/tools/HeadlessGame.h"
#include "src/tools/SimulationPool.h"
#include "src/tools/Solver.h"

namespace ZEB::tools {
namespace {

using engine::InputEventType;

// How long the plays without a solution are watched for a clear.
constexpr int kIdleFrames = 30 * 40;

// The plays that must not clear a level.
struct Control {
  const char* what;
  Replay replay;
};

std::vector<Control> Controls(int level) {
  auto at = [](int frame, InputEventType type, float x) {
    return ReplayEvent{frame, engine::Pointer(type, {x, 400})};
  };
  Replay none, tap, nudge;
  none.level = tap.level = nudge.level = level;
  tap.events = {at(10, InputEventType::PointerDown, 270), at(12, InputEventType::PointerUp, 270)};
  nudge.events = {at(10, InputEventType::PointerDown, 270), at(11, InputEventType::PointerMove, 271),
                  at(12, InputEventType::PointerUp, 271)};
  return {{"no input", none}, {"a short tap", tap}, {"a one-pixel nudge", nudge}};
}

// What a level asks of the player, in a few words.
std::string Mechanics(const LevelFile& f, const Replay* replay) {
  std::vector<std::string> parts;
  int kittens = 0, enemyKittens = 0, cats = 0, enemyCats = 0, shared = 0;
  for (const LevelKitty& k : f.kitties) (k.enemy ? enemyKittens : kittens)++;
  for (const LevelCat& c : f.cats) (c.enemy ? enemyCats : cats)++;
  for (const LevelGoalBox& g : f.goalBoxes) shared += g.maxKitty > 1;
  if (kittens > 1) parts.push_back(std::to_string(kittens) + " kittens");
  if (cats > 1) parts.push_back(std::to_string(cats) + " cats");
  if (f.goalBoxes.size() > 1) parts.push_back(std::to_string(f.goalBoxes.size()) + " boxes");
  if (shared) parts.push_back("shared box");
  if (!f.flipBoxes.empty()) parts.push_back("flip box");
  if (!f.ramps.empty()) parts.push_back("ramp");
  if (!f.walls.empty()) parts.push_back("wall");
  if (!f.explodeBoxes.empty()) parts.push_back("explode box");
  if (!f.stars.empty()) parts.push_back("stars");
  if (enemyKittens) parts.push_back("enemy kitten");
  if (enemyCats) parts.push_back("enemy cat");
  if (replay) {
    int drags = 0;
    for (const ReplayEvent& e : replay->events) drags += e.event.type == InputEventType::PointerDown;
    if (drags > 1) parts.push_back(std::to_string(drags) + " drags");
  }
  std::string text;
  for (const std::string& p : parts) text += (text.empty() ? "" : ", ") + p;
  return text.empty() ? "-" : text;
}

struct Row {
  int number = 0;
  std::string name, title, mechanics, clear = "-", share, window;
  std::vector<std::string> failures;
};

}  // namespace

int RunVerify(const VerifyOptions& options, std::ostream& out, std::ostream& err) {
  if (const std::string problem = LevelSource::Problem(); !problem.empty()) {
    err << "pawbridge: " << problem << "\n";
    return 2;
  }
  const std::vector<std::string> names = LevelSource::Names();
  if (names.empty()) {
    err << "pawbridge: no levels to verify\n";
    return 2;
  }
  HeadlessGame game;
  SimulationPool pool(game.engine(), options.jobs > 0 ? options.jobs : SimulationPool::DefaultJobs());

  // Read everything first, then play every level's replay and controls at once.
  std::vector<Row> rows(names.size());
  std::vector<LevelFile> files(names.size());
  std::vector<bool> readable(names.size(), false);
  std::vector<Replay> plays;
  std::vector<std::pair<std::size_t, std::string>> what;  // the level and the play's role
  for (std::size_t i = 0; i < names.size(); ++i) {
    Row& row = rows[i];
    row.number = static_cast<int>(i) + 1;
    row.name = names[i];
    std::string error;
    if (!LevelSource::Load(names[i], files[i], error)) {
      row.failures.push_back("the level is refused: " + error);
      row.mechanics = "-";
      continue;
    }
    readable[i] = true;
    row.title = files[i].name;
    Replay replay;
    const bool haveReplay = Replay::LoadFile(LevelSource::ReplayPath(names[i]), replay, error);
    row.mechanics = Mechanics(files[i], haveReplay ? &replay : nullptr);
    if (!haveReplay) {
      row.failures.push_back("no solution replay: " + error);
    } else if (replay.level != row.number) {
      row.failures.push_back("the replay " + LevelSource::ReplayPath(names[i]) + " is of level " +
                             std::to_string(replay.level) + ", not " + std::to_string(row.number));
    } else {
      plays.push_back(replay);
      what.push_back({i, ""});
    }
    for (Control& c : Controls(row.number)) {
      plays.push_back(c.replay);
      what.push_back({i, c.what});
    }
  }
  const std::vector<Simulation> idle = pool.RunCold(plays, kIdleFrames);
  for (std::size_t p = 0; p < plays.size(); ++p) {
    Row& row = rows[what[p].first];
    const Simulation& s = idle[p];
    const std::string line = s.ran ? s.result.Line() : "the play crashed";
    if (what[p].second.empty()) {
      if (s.Cleared()) {
        std::ostringstream t;
        t << std::fixed << std::setprecision(2) << s.result.clearTime << " s";
        row.clear = t.str();
      } else {
        row.failures.push_back("the solution replay does not clear it (" + line + ")");
      }
    } else if (!s.ran || s.Cleared()) {
      row.failures.push_back(std::string(what[p].second) + " clears it (" + line + ")");
    }
  }

  if (options.rate) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (!readable[i]) continue;
      Solver solver(pool, files[i], rows[i].number);
      const auto deadline = SimulationPool::Clock::now() + std::chrono::duration_cast<SimulationPool::Clock::duration>(
                                                               std::chrono::duration<double>(options.rateSeconds));
      const Solution s = solver.Solve(deadline);
      std::ostringstream share;
      share << std::fixed << std::setprecision(1) << 100.0 * s.ClearedShare() << "%";
      rows[i].share = share.str();
      rows[i].window = s.found ? std::to_string(s.window) + " px" : "none";
    }
  }

  std::size_t titleWidth = 4, mechanicsWidth = 9;
  for (const Row& r : rows) {
    titleWidth = std::max(titleWidth, r.title.size());
    mechanicsWidth = std::max(mechanicsWidth, r.mechanics.size());
  }
  auto cell = [](std::ostream& o, const std::string& text, std::size_t width) {
    o << std::left << std::setw(static_cast<int>(width)) << text << "  ";
  };
  out << std::left << std::setw(6) << "level";
  cell(out, "name", titleWidth);
  cell(out, "mechanics", mechanicsWidth);
  cell(out, "clear", 8);
  if (options.rate) {
    cell(out, "share", 7);
    cell(out, "window", 7);
  }
  out << "result\n";
  int failed = 0;
  for (const Row& r : rows) {
    out << std::left << std::setw(6) << r.number;
    cell(out, r.title, titleWidth);
    cell(out, r.mechanics, mechanicsWidth);
    cell(out, r.clear, 8);
    if (options.rate) {
      cell(out, r.share, 7);
      cell(out, r.window, 7);
    }
    out << (r.failures.empty() ? "ok" : "FAILED") << "\n";
    failed += !r.failures.empty();
  }
  for (const Row& r : rows)
    for (const std::string& f : r.failures)
      out << "level " << r.number << " (" << (r.title.empty() ? r.name : r.title) << "): " << f << "\n";
  if (failed) out << failed << " of " << rows.size() << " levels failed\n";
  else out << "all " << rows.size() << " levels passed\n";
  return failed ? 1 : 0;
}

}  // namespace ZEB::tools
