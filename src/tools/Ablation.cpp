/*
 * Makes changed copies of a level's JSON, one for each kind of prop it holds, and measures level
 * files by running this same program again in a child process. A child's answer comes back through
 * its printed lines, its exit status and the replay file it writes, so the patterns here must stay
 * in step with what the solver prints. The last function compares the figures of the level and of
 * a copy to decide whether the change mattered.
 */
#include "src/tools/Ablation.h"

#include <functional>
#include <regex>

#include <nlohmann/json.hpp>

#include "engine/core/WorkerProcess.h"
#include "src/play/replay/Replay.h"

namespace ZEB::tools {
namespace {

using nlohmann::json;

// The object test comes first because value() throws on other JSON types. A "kind" that is not a
// string still throws, which Touches catches.
bool IsKind(const json& o, const char* kind) { return o.is_object() && o.value("kind", "") == kind; }

// One kind of change: which objects it touches, and what it does to each (nothing returned:
// the object goes).
struct Change {
  const char* what;
  const char* changed;
  std::function<bool(const json&)> touches;
  std::function<bool(json&)> keep;  // false: the object is taken out
};

// The table's order is the order of the copies. Entries may overlap: a Low enemy kitten is slowed
// to Normal in one copy and missing from another.
const std::vector<Change>& Changes() {
  auto remove = [](json&) { return false; };
  // Erasing the key, rather than writing a value, leaves the speed to the default for kittens that
  // name none.
  auto normalSpeed = [](json& o) {
    o.erase("speed");
    return true;
  };
  auto hop = [](json& o) {
    o.erase("noJump");
    return true;
  };
  static const std::vector<Change> changes = {
      {"the explode boxes", "without them", [](const json& o) { return IsKind(o, "explodeBox"); }, remove},
      {"the flip boxes", "without them", [](const json& o) { return IsKind(o, "flipBox"); }, remove},
      {"the flip boxes without a hop", "with a hop",
       [](const json& o) { return IsKind(o, "flipBox") && o.value("noJump", false); }, hop},
      {"the Low kittens", "at Normal speed",
       [](const json& o) { return IsKind(o, "kitty") && o.value("speed", "") == "Low"; }, normalSpeed},
      {"the High kittens", "at Normal speed",
       [](const json& o) { return IsKind(o, "kitty") && o.value("speed", "") == "High"; }, normalSpeed},
      {"the enemy cats", "without them", [](const json& o) { return IsKind(o, "cat") && o.value("enemy", false); },
       remove},
      {"the enemy kittens", "without them", [](const json& o) { return IsKind(o, "kitty") && o.value("enemy", false); },
       remove},
  };
  return changes;
}

// The value of a field of the wrong type is left to the level reader to refuse.
bool Touches(const Change& c, const json& o) {
  try {
    return c.touches(o);
  } catch (const json::exception&) {
    return false;
  }
}

}  // namespace

bool AblatedCopies(const std::string& levelText, std::vector<AblatedCopy>& out, std::string& error) {
  out.clear();
  // With exceptions off, text that is not JSON parses to a discarded value, which fails the object
  // test below. That test and contains() must precede the lookup, as a const object may not be
  // indexed by a missing key.
  const json level = json::parse(levelText, nullptr, false);
  if (!level.is_object() || !level.contains("objects") || !level["objects"].is_array()) {
    error = "not a level: expected a JSON object with a list of objects";
    return false;
  }
  for (const Change& c : Changes()) {
    json copy = level;
    json kept = json::array();
    bool touched = false;
    // Each object is taken by value, so an edit stays in this copy and the next change starts from
    // the untouched level. Two flip boxes, one with noJump true, give two copies: one without both
    // boxes, and one with both where that key is gone.
    for (json o : level["objects"]) {
      if (!Touches(c, o)) {
        kept.push_back(std::move(o));
        continue;
      }
      touched = true;
      if (c.keep(o)) kept.push_back(std::move(o));
    }
    // A kind the level lacks gives no copy, so success with an empty list is possible.
    if (!touched) continue;
    copy["objects"] = std::move(kept);
    out.push_back({c.what, c.changed, copy.dump(2)});
  }
  return true;
}

namespace {

struct Answer {
  bool ran = false;  // the program ran to its end
  int status = 0;
  std::string out;
};

// This program once more with `args`, in a process of its own; what it prints is kept.
Answer RunApart(const std::vector<std::string>& args) {
  Answer a;
  engine::WorkerProcess worker;
  std::string error;
  // On Linux this path is the running executable itself, so the child is the same build as its
  // parent.
  if (!worker.Start("/proc/self/exe", args, error)) return a;
  for (const std::string& line : worker.Wait()) a.out += line + "\n";
  a.status = worker.exitStatus();
  // A negative status means there is no exit code to go by; other values are left for the caller
  // to interpret.
  a.ran = a.status >= 0;
  return a;
}

}  // namespace

// Share and stars are read before the status is judged, so a level without a clear still reports
// its share, with `found` false and `error` empty. The grid step is cut to a whole number: 16.5 is
// passed as 16.
SolveFigures SolveApart(const std::string& levelFile, const std::string& replayOut, const SolveSettings& settings) {
  SolveFigures f;
  const Answer a =
      RunApart({"solve", levelFile, "--out", replayOut, "--seconds", std::to_string(settings.seconds), "--jobs",
                std::to_string(settings.jobs), "--grid", std::to_string(static_cast<int>(settings.gridStep))});
  if (!a.ran) {
    f.error = "the solver did not run to its end";
    return f;
  }
  std::smatch m;
  if (std::regex_search(a.out, m, std::regex("tried [0-9]+ gestures, ([0-9.]+)% cleared"))) f.share = std::stod(m[1]);
  // The total goes first: "taken 2 of 3" becomes {3, 2}.
  if (std::regex_search(a.out, m, std::regex("stars: taken ([0-9]+) of ([0-9]+)")))
    f.stars = {std::stoi(m[2]), std::stoi(m[1])};
  if (a.status == 1) return f;  // no clear found
  if (a.status != 0) {
    f.error = "the solver refused the level (exit status " + std::to_string(a.status) + ")";
    return f;
  }
  Replay replay;
  std::string error;
  if (!Replay::LoadFile(replayOut, replay, error)) {
    f.error = "the solver's replay cannot be read: " + error;
    return f;
  }
  // Set only once the replay has loaded, so `found` guarantees that the drags and the replay path
  // are filled in.
  f.found = true;
  f.drags = DragsOf(replay);
  f.replay = replayOut;
  return f;
}

bool ClearsApart(const std::string& levelsDir, const std::string& replay, const std::string& dataDir) {
  const Answer a =
      RunApart({"--headless", "--levels", levelsDir, "--level", "1", "--replay", replay, "--data-dir", dataDir});
  // A child that could not be run counts as not clearing.
  return a.ran && a.status == 0;
}

// The cheap tests come first, as the callback has to play replays. Shares of 41 and 40.5 pass,
// while 41 and 40 do not, since the difference must be below the limit. Without a callback,
// differing drags count as a change.
bool ChangesNothing(const SolveFigures& level, const SolveFigures& copy, float gridStep,
                    const std::function<bool()>& bestDragsClearBoth) {
  if (!level.found || !copy.found) return false;  // nothing found: nothing known
  if (std::abs(level.share - copy.share) >= kSameShare) return false;
  if (SameDrags(level.drags, copy.drags, gridStep)) return true;
  return bestDragsClearBoth && bestDragsClearBoth();
}

}  // namespace ZEB::tools
