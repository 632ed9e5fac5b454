/*
 * Checks a set of levels and reports what fails. RunVerify loads each level into a row, plays its
 * replays together with controls that must not clear it, and turns the results into failure lines
 * on that row. Optional passes then rate levels with the solver, compare their layouts and solve
 * copies with props changed; the last two yield findings, kept apart from failures. Rows, files
 * and readable flags share one index, the level's place in the name list, and its number is that
 * index plus one. Tables and messages come last, and the exit code sums up the run.
 */
#include "src/tools/Verifier.h"

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "engine/core/DataFile.h"
#include "engine/services/Localization.h"
#include "src/play/level/LevelFile.h"
#include "src/play/level/LevelSource.h"
#include "src/play/replay/Replay.h"
#include "src/tools/Ablation.h"
#include "src/tools/Gesture.h"
#include "src/tools/HeadlessGame.h"
#include "src/tools/LevelLayout.h"
#include "src/tools/LevelTable.h"
#include "src/tools/SimulationPool.h"
#include "src/tools/Solver.h"

namespace ZEB::tools {
namespace {

using engine::InputEventType;

// How long the plays without a solution are watched for a clear.
constexpr int kIdleFrames = 30 * 40;

// The plays that must not clear a level.
struct Control {
  // Opens the failure line, as in "a short tap clears it (...)". It points at a string literal, so
  // it needs no owner.
  const char* what;
  Replay replay;
};

// Builds the three controls for one level. Each replay carries the level's number, since all plays
// go to the pool in one list. The tap presses at frame 10 and lifts at frame 12 without moving;
// the nudge moves x from 270 to 271 in between, so it is the smallest whole-pixel drag.
std::vector<Control> Controls(int level) {
  auto at = [](int frame, InputEventType type, float x) { return ReplayEvent{frame, engine::Pointer(type, {x, 400})}; };
  Replay none, tap, nudge;
  none.level = tap.level = nudge.level = level;
  tap.events = {at(10, InputEventType::PointerDown, 270), at(12, InputEventType::PointerUp, 270)};
  nudge.events = {at(10, InputEventType::PointerDown, 270), at(11, InputEventType::PointerMove, 271),
                  at(12, InputEventType::PointerUp, 271)};
  return {{"no input", none}, {"a short tap", tap}, {"a one-pixel nudge", nudge}};
}

// What a level asks of the player, in a few words each.
std::vector<std::string> Mechanics(const LevelFile& f, int drags) {
  // The order of the pushes below is the order of the labels in the table. Counts are shown only
  // above one, so a level with one kitten and one cat gets no label for either.
  std::vector<std::string> parts;
  // Enemies are counted apart: two kittens and one enemy give "2 kittens" and "enemy kitten", not
  // "3 kittens".
  int kittens = 0, enemyKittens = 0, cats = 0, enemyCats = 0, shared = 0, slow = 0, fast = 0, noJump = 0;
  for (const LevelKitty& k : f.kitties) {
    (k.enemy ? enemyKittens : kittens)++;
    // The comparison adds 0 or 1. Speeds other than 0 and 2 get no label, and enemy kittens count
    // here too.
    slow += k.speed == 0;
    fast += k.speed == 2;
  }
  for (const LevelCat& c : f.cats) (c.enemy ? enemyCats : cats)++;
  // A box is shared when it admits more than one kitten, whatever the number of kittens in the
  // level.
  for (const LevelGoalBox& g : f.goalBoxes) shared += g.maxKitty > 1;
  for (const LevelFlipBox& b : f.flipBoxes) noJump += b.noJump;
  const bool thick =
      std::any_of(f.floors.begin(), f.floors.end(), [](const LevelFloor& fl) { return fl.thickness > 0.5f; });
  if (!f.ramps.empty()) parts.push_back("ramp");
  if (!f.walls.empty()) parts.push_back("wall");
  if (thick) parts.push_back("thick floor");
  if (kittens > 1) parts.push_back(std::to_string(kittens) + " kittens");
  if (cats > 1) parts.push_back(std::to_string(cats) + " cats");
  if (f.goalBoxes.size() > 1) parts.push_back("several boxes");
  if (shared) parts.push_back("shared box");
  if (!f.flipBoxes.empty()) parts.push_back("flip box");
  if (noJump) parts.push_back("flip box without a hop");
  if (!f.explodeBoxes.empty()) parts.push_back("explode box");
  if (!f.stars.empty()) parts.push_back("stars");
  if (slow) parts.push_back("Low kitten");
  if (fast) parts.push_back("High kitten");
  if (enemyKittens) parts.push_back("enemy kitten");
  if (enemyCats) parts.push_back("enemy cat");
  if (drags > 1) parts.push_back(std::to_string(drags) + " drags");
  return parts;
}

// Looks up the Japanese title under a key padded to four digits: level 7 asks for
// "stage/0007/name". A result equal to the key is taken as no translation and gives an empty
// title.
std::string StageTitleJa(int number) {
  std::ostringstream key;
  key << "stage/" << std::setw(4) << std::setfill('0') << number << "/name";
  const std::string text = engine::Localization::Translate(key.str(), "ja");
  return text == key.str() ? "" : text;
}

// Names a level in messages by number and title, falling back to its name when the title is empty,
// as it is for a level that was refused.
std::string Named(const LevelRow& r) {
  return "level " + std::to_string(r.number) + " (" + (r.title.empty() ? r.name : r.title) + ")";
}

// Expects a figure already in percent and only rounds it: 7.46 gives "7.5%".
std::string ShareText(double share) {
  std::ostringstream t;
  t << std::fixed << std::setprecision(1) << share << "%";
  return t.str();
}

// A folder of its own for the copies of --ablate, gone with its contents at the end.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pawbridge-ablate-XXXXXX").string();
    // mkdtemp replaces the six X's in place with a unique suffix and creates the folder, so the
    // pattern must be writable and holds the real path afterwards. On failure path_ stays empty,
    // which callers must check.
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  // Not copyable: two owners of one path would have the first one destroyed delete the folder
  // under the other.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The props of each level that change nothing, one line each.
std::vector<std::string> Ablate(const std::vector<LevelRow>& rows, const std::vector<bool>& readable,
                                const VerifyOptions& options, int jobs, std::string& error) {
  std::vector<std::string> findings;
  ScratchFolder scratch;
  // The only case that sets `error`. Trouble with a single level becomes a finding, and the loop
  // goes on to the next.
  if (scratch.path().empty()) {
    error = "no scratch folder for the copies of the levels";
    return findings;
  }
  const SolveSettings settings{options.rateSeconds, jobs, options.gridStep};
  // Each level and each copy is level 1 of a folder of its own: the solver and the replays
  // played apart read it there.
  auto folder = [&](const std::string& name, const std::string& text) {
    std::string dir = scratch.path() + "/" + name;
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/Level0001.json", std::ios::binary) << text;
    return dir;
  };
  const std::string data = scratch.path() + "/data";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!readable[i]) continue;
    const LevelRow& row = rows[i];
    std::string text, readError;
    // The raw text is read again because the copies are made from the text, not from the parsed
    // LevelFile.
    if (!engine::ReadDataFile(LevelSource::DiskPath(row.name), row.name, text, readError)) {
      findings.push_back(Named(row) + ": " + readError);
      continue;
    }
    std::vector<AblatedCopy> copies;
    std::string copyError;
    if (!AblatedCopies(text, copies, copyError)) {
      findings.push_back(Named(row) + ": " + copyError);
      continue;
    }
    // The unchanged level is solved from the scratch folder as well, with the same settings as its
    // copies, so that their shares can be compared.
    const std::string levelDir = folder(row.name, text);
    const SolveFigures level = SolveApart(levelDir + "/Level0001.json", levelDir + "/Level0001.replay.json", settings);
    if (!level.error.empty()) {
      findings.push_back(Named(row) + ": " + level.error);
      continue;
    }
    if (!level.found) {  // nothing to compare the copies with
      std::ostringstream seconds;
      seconds << options.rateSeconds;
      findings.push_back(Named(row) + ": the solver found no clear in " + seconds.str() +
                         " s, so its props are not measured (give it more --seconds)");
      continue;
    }
    if (level.stars.All())
      findings.push_back(Named(row) + ": the plain clear takes every star (the stars ask for no other drag)");
    for (std::size_t c = 0; c < copies.size(); ++c) {
      // The index keeps the copies of one level apart: the first goes to the level's name plus
      // "-0", the next to "-1".
      const std::string copyDir = folder(row.name + "-" + std::to_string(c), copies[c].text);
      const SolveFigures copy = SolveApart(copyDir + "/Level0001.json", copyDir + "/Level0001.replay.json", settings);
      // Plays each best drag on the other's level: the original's on the copy, then the copy's on
      // the original. It is passed as a function, so these plays run only if ChangesNothing calls
      // it, and the second only if the first clears.
      auto crossed = [&] {
        return ClearsApart(copyDir, level.replay, data) && ClearsApart(levelDir, copy.replay, data);
      };
      if (!copy.error.empty()) {
        findings.push_back(Named(row) + ": " + copies[c].what + ", " + copies[c].changed + ": " + copy.error);
      } else if (ChangesNothing(level, copy, options.gridStep, crossed)) {
        findings.push_back(Named(row) + ": " + copies[c].what + " change nothing: " + ShareText(copy.share) +
                           " of the drags clear " + copies[c].changed + ", " + ShareText(level.share) +
                           " as they are, and the best drag clears both");
      }
    }
  }
  return findings;
}

std::vector<std::string> Similar(const std::vector<LevelRow>& rows, const std::vector<LevelFile>& files,
                                 const std::vector<bool>& readable) {
  std::vector<const LevelFile*> levels;
  // Unreadable levels go in as null rather than being left out, so the indices in each SimilarPair
  // still fit `rows`.
  for (std::size_t i = 0; i < files.size(); ++i) levels.push_back(readable[i] ? &files[i] : nullptr);
  std::vector<std::string> findings;
  for (const SimilarPair& p : SimilarLevels(levels))
    findings.push_back(Named(rows[p.first]) + " and " + Named(rows[p.second]) + " share a layout" +
                       (p.match == LayoutMatch::Mirrored ? ", one the mirror of the other" : ""));
  return findings;
}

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
  const int jobs = options.jobs > 0 ? options.jobs : SimulationPool::DefaultJobs();
  // Declared before the pool that uses it, so it is destroyed after the pool.
  HeadlessGame game;
  SimulationPool pool(game, jobs);

  // Read everything first, then play every level's replays and controls at once.
  std::vector<LevelRow> rows(names.size());
  std::vector<LevelFile> files(names.size());
  std::vector<bool> readable(names.size(), false);
  std::vector<Replay> plays;
  enum class Role { Solution, Stars, Control };
  struct Play {
    std::size_t level;
    Role role;
    std::string what;
  };
  // Runs parallel to `plays`: entry p says which level play p belongs to and how to judge it.
  // Always push to both together.
  std::vector<Play> what;
  for (std::size_t i = 0; i < names.size(); ++i) {
    LevelRow& row = rows[i];
    row.number = static_cast<int>(i) + 1;
    row.name = names[i];
    std::string error;
    // A refused level keeps its row and its failure, but `readable` stays false, which keeps it
    // out of the plays and the optional passes.
    if (!LevelSource::Load(names[i], files[i], error)) {
      row.failures.push_back("the level is refused: " + error);
      continue;
    }
    readable[i] = true;
    row.title = files[i].name;
    row.titleJa = StageTitleJa(row.number);
    row.world = files[i].world;
    auto load = [&](const std::string& path, const char* which, Role role) {
      Replay replay;
      std::string problem;
      if (!Replay::LoadFile(path, replay, problem)) {
        row.failures.push_back(std::string("no ") + which + ": " + problem);
      } else if (replay.level != row.number) {
        row.failures.push_back("the replay " + path + " is of level " + std::to_string(replay.level) + ", not " +
                               std::to_string(row.number));
      } else {
        if (role == Role::Solution) row.drags = static_cast<int>(DragsOf(replay).size());
        plays.push_back(replay);
        what.push_back({i, role, ""});
      }
    };
    load(LevelSource::ReplayPath(names[i]), "solution replay", Role::Solution);
    if (!files[i].stars.empty())
      load(LevelSource::StarsReplayPath(names[i]), "replay that takes every star", Role::Stars);
    // Must come after the solution replay is loaded, which sets row.drags.
    row.mechanics = Mechanics(files[i], row.drags);
    for (Control& c : Controls(row.number)) {
      plays.push_back(c.replay);
      what.push_back({i, Role::Control, c.what});
    }
  }
  // Results are read back by position, so idle[p] belongs to plays[p] and what[p].
  const std::vector<Simulation> idle = pool.Run(plays, kIdleFrames);
  for (std::size_t p = 0; p < plays.size(); ++p) {
    LevelRow& row = rows[what[p].level];
    const Simulation& s = idle[p];
    const std::string line = s.ran ? s.result.Line() : "the play crashed";
    const std::string starsTaken = std::to_string(s.result.stars.taken) + " of " + std::to_string(s.result.stars.total);
    switch (what[p].role) {
      case Role::Solution:
        if (!s.Cleared()) {
          row.failures.push_back("the solution replay does not clear it (" + line + ")");
          break;
        }
        {
          std::ostringstream t;
          t << std::fixed << std::setprecision(2) << s.result.clearTime;
          row.clear = t.str();
        }
        // The stars are meant to ask for a different drag, so a plain solution that collects them
        // all fails the level.
        if (s.result.stars.All())
          row.failures.push_back("the solution replay takes every star: the stars ask for no other drag");
        break;
      case Role::Stars:
        if (!s.Cleared()) row.failures.push_back("the replay that takes every star does not clear it (" + line + ")");
        else if (!s.result.stars.All())
          row.failures.push_back("the replay that takes every star takes " + starsTaken + " (" + line + ")");
        break;
      case Role::Control:
        // A control that did not run proves nothing, so it fails the level too.
        if (!s.ran || s.Cleared()) row.failures.push_back(what[p].what + " clears it (" + line + ")");
        break;
    }
  }

  // Levels are rated one after another, each with the whole pool and a fresh deadline: ten levels
  // at 60 seconds can take about ten minutes. The solver is not asked for every star, so the share
  // is that of plain clears.
  if (options.rate) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (!readable[i]) continue;
      Solver solver(pool, files[i], rows[i].number, options.gridStep);
      const auto deadline = SimulationPool::Clock::now() + std::chrono::duration_cast<SimulationPool::Clock::duration>(
                                                               std::chrono::duration<double>(options.rateSeconds));
      const Solution s = solver.Solve(deadline);
      rows[i].rated = true;
      // ClearedShare is a fraction: 3 clears in 40 plays is 0.075, stored as 7.5.
      rows[i].share = 100.0 * s.ClearedShare();
      if (s.found) rows[i].window = s.window;
    }
  }

  WritePlainTable(out, rows, options.rate);
  int failed = 0;
  for (const LevelRow& r : rows) {
    // Adds one per failing level, however many failures it has, to fit the "x of y levels" line at
    // the end.
    failed += !r.failures.empty();
    for (const std::string& f : r.failures) out << Named(r) << ": " << f << "\n";
  }
  std::vector<std::string> findings;
  if (options.similar)
    for (std::string& f : Similar(rows, files, readable)) findings.push_back(std::move(f));
  if (options.ablate) {
    std::string error;
    for (std::string& f : Ablate(rows, readable, options, jobs, error)) findings.push_back(std::move(f));
    if (!error.empty()) {
      err << "pawbridge: " << error << "\n";
      return 2;
    }
  }
  for (const std::string& f : findings) out << f << "\n";
  if (!options.markdown.empty()) {
    std::string error;
    // The tables are written even when levels failed. The grid step is cut to whole pixels for the
    // text.
    if (!WriteMarkdownInto(options.markdown, MarkdownTables(rows, options.rate, static_cast<int>(options.gridStep)),
                           error)) {
      err << "pawbridge: " << error << "\n";
      return 2;
    }
    out << "wrote the tables into " << options.markdown << "\n";
  }
  if (failed) out << failed << " of " << rows.size() << " levels failed\n";
  else out << "all " << rows.size() << " levels passed\n";
  if (!findings.empty()) out << findings.size() << (findings.size() == 1 ? " finding" : " findings") << "\n";
  // Findings alone also give 1, even after "all levels passed". 2 is kept for runs that could not
  // be carried out: no usable levels, no scratch folder or tables that cannot be written.
  return failed || !findings.empty() ? 1 : 0;
}

}  // namespace ZEB::tools
