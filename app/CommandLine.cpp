/*
 * Turns the argument list into an Options in one pass from left to right, then checks the
 * combinations that only a whole line can show. The words solve, verify, share, play and edit are
 * ordinary arguments in that pass, but an option of the level tools looks at the tool chosen so
 * far, so solve or verify must come before its own options. The first problem ends the parse with
 * one message in `error`, and the fields set before it stay set. `events` hands everything after
 * it to another command and returns before the closing checks.
 */
#include "app/CommandLine.h"

#include "engine/core/NumberText.h"

namespace app {
namespace {

// Both ends are allowed, and each side of the window is held to them separately. The message for a
// bad --window is built from the same two constants.
constexpr int kMinWindow = 200, kMaxWindow = 8192;

using engine::ParseNumber;

}  // namespace

// One string literal joined from its lines, so the pointer stays valid for the whole run. The
// defaults named here are typed by hand: an option that is not given stays unset in Options, and
// RunSolveTool and RunGame then fall back on the tools' own values. A default changed there must
// be changed in this text too.
const char* UsageText() {
  return "Usage: pawbridge [options]\n"
         "       pawbridge events [--json]   print the analytics events recorded so far\n"
         "       pawbridge solve FILE [--out REPLAY] [--seconds S | --plays N] [--jobs N] [--grid PX]\n"
         "                       [--stars] [--progress]\n"
         "                                   search for a replay that clears the level in FILE\n"
         "       pawbridge share FILE        print a short code for the level in FILE\n"
         "       pawbridge play CODE|FILE    play the level of a code (or a file), with any options\n"
         "       pawbridge edit [FILE]       make a level in the editor (FILE: open it, or save there)\n"
         "       pawbridge verify [--levels DIR] [--rate] [--ablate] [--similar] [--markdown FILE]\n"
         "                        [--seconds S] [--jobs N] [--grid PX]\n"
         "                                   check that every level clears with its replay, and\n"
         "                                   not without input; --rate adds the solver's figures\n"
         "\n"
         "options:\n"
         "  --help              show this text\n"
         "  --version           show the version\n"
         "  --headless          run without a window or audio device, on a virtual clock\n"
         "  --debug             a debug run: N loads the next level, Space turns interstitials on and off\n"
         "  --frames N          stop after N frames (with --replay: run N frames after the outcome)\n"
         "  --data-dir DIR      keep progress and logs in DIR\n"
         "  --window WxH        the window's size (headless: the screen's), e.g. 1280x720\n"
         "  --seed N            seed the random generator (headless runs default to 0)\n"
         "  --scene NAME        start in the named scene instead of the splash\n"
         "  --level N           start at level N instead of the splash\n"
         "  --screenshot FILE   write a PNG of the last frame to FILE\n"
         "  --replay FILE       play a recorded pointer stream and print the outcome\n"
         "  --record FILE       write what is played in the level (--level N) as a replay\n"
         "  --levels DIR        play the level files of DIR instead of the shipped ones\n"
         "  --trace-scenes      print on stderr when each scene is first shown and when it is\n"
         "                      left, in seconds since the start (for timing the start-up)\n"
         "  --frame-stats       print on stderr at exit how long the frames took: the median,\n"
         "                      p99, p99.9 and the worst, in milliseconds, and each scene's\n"
         "                      first frame (from the start of its building)\n"
         "\n"
         "solve and verify:\n"
         "  --out REPLAY        where solve writes the replay (default: next to FILE,\n"
         "                      as LevelNNNN.replay.json)\n"
         "  --seconds S         solve's time limit (default 60); verify --rate's per level (20)\n"
         "  --jobs N            simulations at once (default: every core)\n"
         "  --grid PX           the step between one-drag ends, in pixels (solve: 48,\n"
         "                      verify: 16)\n"
         "  --rate              verify also runs the solver: the share of gestures that clear\n"
         "                      and the window around the best one\n"
         "  --ablate            verify solves a copy of each level without each kind of prop\n"
         "                      (and slow or fast kittens made normal) and names the props\n"
         "                      that change nothing, and the stars that the plain clear takes\n"
         "  --similar           verify names the pairs of levels that share a layout (mirrors too)\n"
         "  --markdown FILE     verify writes its tables into FILE (between its marker lines)\n"
         "  --stars             solve searches for a clear that takes every star\n"
         "  --plays N           solve's search stops after N gestures instead of a time: the same\n"
         "                      search and replay on any machine\n"
         "  --progress          solve prints \"progress N\" lines as it goes and a last line of\n"
         "                      its figures (for a program running it in the background)\n";
}

// Expects a fresh Options: the command words are accepted by testing whether tool, shareFile,
// playLevel and edit still have their initial values. An option with a value that is given twice
// keeps the last one.
bool ParseCommandLine(const std::vector<std::string>& args, Options& o, std::string& error) {
  // Passes when the tool chosen so far is the one the option belongs to; otherwise it writes the
  // error itself, so callers just return false.
  auto toolOnly = [&](const std::string& a, Options::Tool tool) {
    if (o.tool == tool) return true;
    error = a + " belongs to pawbridge " + (tool == Options::Tool::Solve ? "solve" : "verify");
    return false;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as it stands, even one that starts with "--". Moving `i` here makes
    // the loop's own step land after the value; `a` still refers to the option's name, so messages
    // written later can use it.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = "option " + a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    // A value that must not be empty, such as a file or a directory: "needs <what>" when it is.
    auto named = [&](std::string& out, const char* what) {
      if (!value(out)) return false;
      if (!out.empty()) return true;
      error = a + " needs " + what;
      return false;
    };
    std::string v;
    // The flags only set a field and the pass goes on, so a bad option after --help still fails
    // the parse.
    if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--version") o.version = true;
    else if (a == "--headless") o.headless = true;
    else if (a == "--debug") o.debug = true;
    else if (a == "--trace-scenes") o.traceScenes = true;
    else if (a == "--frame-stats") o.frameStats = true;
    else if (a == "--frames") {
      long long n = 0;
      if (!value(v)) return false;
      // 0 is allowed and differs from no --frames at all, which leaves the optional empty and lets
      // the game run until it is quit.
      if (!ParseNumber(v, n) || n < 0) {
        error = "--frames needs a whole number of frames, not '" + v + "'";
        return false;
      }
      o.frames = n;
    } else if (a == "--data-dir") {
      if (!named(o.dataDir, "a directory")) return false;
    } else if (a == "--seed") {
      // Kept apart from "not given" by the optional: an explicit 0 fixes the seed in a windowed
      // run too, where RunGame would otherwise take the time.
      std::uint64_t n = 0;
      if (!value(v)) return false;
      if (!ParseNumber(v, n)) {
        error = "--seed needs a non-negative whole number, not '" + v + "'";
        return false;
      }
      o.seed = n;
    } else if (a == "--window") {
      if (!value(v)) return false;
      // Splits at the first 'x': "1280x720" has it at index 4, which gives "1280" and "720". The
      // test for npos has to come first, because npos + 1 wraps to 0 and the second substr would
      // return the whole text.
      const auto x = v.find('x');
      int w = 0, h = 0;
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) ||
          w < kMinWindow || h < kMinWindow || w > kMaxWindow || h > kMaxWindow) {
        error = "--window needs a size WIDTHxHEIGHT in pixels, each from " + std::to_string(kMinWindow) + " to " +
                std::to_string(kMaxWindow) + ", not '" + v + "'";
        return false;
      }
      // Stored only once both sides have passed, since RunGame tests the width alone to learn
      // whether a size was given.
      o.width = w;
      o.height = h;
    } else if (a == "--scene") {
      if (!named(o.scene, "a scene name")) return false;
    } else if (a == "--level") {
      if (!value(v)) return false;
      // Levels start at 1 because 0 in Options means that no level was asked for; the --record
      // check below relies on that.
      if (!ParseNumber(v, o.level) || o.level < 1) {
        error = "--level needs a level number from 1, not '" + v + "'";
        return false;
      }
    } else if (a == "--screenshot") {
      if (!named(o.screenshot, "a file name")) return false;
    } else if (a == "--replay") {
      if (!named(o.replay, "a file name")) return false;
    } else if (a == "--record") {
      if (!named(o.record, "a file")) return false;
    } else if (a == "--levels") {
      if (!named(o.levelsDir, "a directory")) return false;
    } else if ((a == "solve" || a == "verify") && o.tool == Options::Tool::None) {
      // Only the first tool word gets here. A second one matches no branch and ends as an unknown
      // option.
      o.tool = a == "solve" ? Options::Tool::Solve : Options::Tool::Verify;
      if (o.tool == Options::Tool::Solve) {
        // rfind with position 0 is a "starts with" test, so in `solve --stars` the option is not
        // mistaken for the level file.
        if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
          error = "solve needs a level file (pawbridge solve FILE.json)";
          return false;
        }
        o.solveFile = args[++i];
      }
    } else if ((a == "share" || a == "play") && o.shareFile.empty() && o.playLevel.empty() &&
               o.tool == Options::Tool::None) {
      // An empty argument is refused as well: shareFile and playLevel mean "not given" when empty,
      // so the command would be lost without a word. The size test comes first and guards both
      // reads of args[i + 1].
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0 || args[i + 1].empty()) {
        error = a == "share" ? "share needs a level file (pawbridge share FILE.json)"
                             : "play needs a level code or file (pawbridge play CODE)";
        return false;
      }
      (a == "share" ? o.shareFile : o.playLevel) = args[++i];
    } else if (a == "edit" && !o.edit && o.shareFile.empty() && o.playLevel.empty() && o.tool == Options::Tool::None) {
      o.edit = true;
      // The file is optional: in `edit --debug` the next word is left for the loop to read as an
      // option, and editFile stays empty.
      if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0 && !args[i + 1].empty()) o.editFile = args[++i];
    } else if (a == "--out") {
      // The tool is checked before the value is read, so a misplaced --out is reported as
      // misplaced even when its value is missing too.
      if (!toolOnly(a, Options::Tool::Solve) || !value(o.solveOut)) return false;
    } else if (a == "--grid") {
      float n = 0;
      if (o.tool == Options::Tool::None) {
        error = "--grid belongs to pawbridge solve or verify";
        return false;
      }
      if (!value(v)) return false;
      // Written as !(n >= 4) rather than n < 4 so that a NaN, which fails every ordering
      // comparison, would be refused too. 4 and 960 themselves pass.
      if (!ParseNumber(v, n) || !(n >= 4) || n > 960) {
        error = "--grid needs a step in pixels from 4 to 960, not '" + v + "'";
        return false;
      }
      o.grid = n;
    } else if (a == "--rate") {
      if (!toolOnly(a, Options::Tool::Verify)) return false;
      o.rate = true;
    } else if (a == "--stars") {
      if (!toolOnly(a, Options::Tool::Solve)) return false;
      o.everyStar = true;
    } else if (a == "--plays") {
      if (!toolOnly(a, Options::Tool::Solve) || !value(v)) return false;
      // 0 stands for "no cap" in Options, so the smallest number that can be typed is 1.
      if (!ParseNumber(v, o.plays) || o.plays < 1) {
        error = "--plays needs a number of gestures from 1, not '" + v + "'";
        return false;
      }
    } else if (a == "--progress") {
      if (!toolOnly(a, Options::Tool::Solve)) return false;
      o.progress = true;
    } else if (a == "--ablate") {
      if (!toolOnly(a, Options::Tool::Verify)) return false;
      o.ablate = true;
    } else if (a == "--similar") {
      if (!toolOnly(a, Options::Tool::Verify)) return false;
      o.similar = true;
    } else if (a == "--markdown") {
      if (!toolOnly(a, Options::Tool::Verify) || !named(o.markdown, "a file")) return false;
    } else if (a == "--seconds") {
      double n = 0;
      if (!value(v)) return false;
      if (o.tool == Options::Tool::None) {
        error = "--seconds belongs to pawbridge solve or verify";
        return false;
      }
      // The negated test turns away 0, negative numbers and a NaN alike; the upper limit of a
      // million seconds also keeps out infinity.
      if (!ParseNumber(v, n) || !(n > 0) || n > 1e6) {
        error = "--seconds needs a number of seconds above 0, not '" + v + "'";
        return false;
      }
      o.seconds = n;
    } else if (a == "--jobs") {
      if (!value(v)) return false;
      if (o.tool == Options::Tool::None) {
        error = "--jobs belongs to pawbridge solve or verify";
        return false;
      }
      // The default 0, which means every core, cannot be typed; leaving --jobs out is the way to
      // get it.
      if (!ParseNumber(v, o.jobs) || o.jobs < 1 || o.jobs > 1024) {
        error = "--jobs needs a number of simulations from 1, not '" + v + "'";
        return false;
      }
    } else if (a == "events") {
      o.eventsCommand = true;
      // Starts one past the word itself: `--data-dir D events --json` leaves just "--json" here,
      // while the directory before it is already in dataDir.
      o.eventsArgs.assign(args.begin() + static_cast<long>(i) + 1, args.end());
      return true;  // the rest belongs to the events command
    } else {
      error = "unknown option '" + a + "' (see pawbridge --help)";
      return false;
    }
  }
  // These checks wait for the end of the pass because the options may come in either order, as in
  // `--levels DIR play CODE`.
  if (!o.playLevel.empty() && !o.levelsDir.empty()) {
    error = "play plays one level: --levels does not go with it";
    return false;
  }
  // The recorder is built for one level number, and RunGame returns from the level tools before it
  // makes one.
  if (!o.record.empty() && (o.level == 0 || o.tool != Options::Tool::None || o.eventsCommand)) {
    error = "--record needs the level to record (--level N)";
    return false;
  }
  // RunGame finishes a replay and returns before it reaches the loop that feeds the scene trace.
  if (o.traceScenes && !o.replay.empty()) {
    error = "--trace-scenes follows the game's own frames, not a --replay";
    return false;
  }
  // An unset optional does not equal 0, so this matches only an explicit --frames 0. With a replay
  // that is fine, as RunGame draws one more frame for the picture.
  if (o.frames == 0 && !o.screenshot.empty() && o.replay.empty()) {
    error = "--screenshot needs at least one frame (--frames 0 draws none)";
    return false;
  }
  return true;
}

}  // namespace app
