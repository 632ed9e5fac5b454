#pragma once
// The executable's options. Parsing never exits: it returns what to do, or an error line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool debug = false;               // the developer's shortcut keys act
  std::optional<long long> frames;  // stop after this many frames
  std::string dataDir;
  int width = 0, height = 0;  // --window WxH: the window's (or headless screen's) size
  std::optional<std::uint64_t> seed;
  std::string scene;
  int level = 0;
  std::string screenshot;      // a PNG of the last frame
  std::string replay;          // a recorded pointer stream to play
  bool eventsCommand = false;  // `pawbridge [--data-dir DIR] events [--json]`
  std::vector<std::string> eventsArgs;
  std::string levelsDir;     // play the level files of this folder
  std::string shareFile;     // `pawbridge share FILE`: print the level's code
  std::string playLevel;     // `pawbridge play CODE|FILE`: play that one level
  bool edit = false;         // `pawbridge edit [FILE]`: start in the level editor
  std::string editFile;      // the file it opens (or saves a new level to)
  std::string record;        // write what is played in the level as a replay
  bool traceScenes = false;  // say on stderr when each scene is shown and left
  bool frameStats = false;   // print the frame times' percentiles on exit

  // The level tools: `pawbridge solve FILE [--out R] [--seconds S] [--jobs N]` and
  // `pawbridge verify [--levels DIR] [--rate] [--ablate] [--similar] [--markdown FILE] [--seconds S]
  // [--jobs N] [--grid PX]`.
  enum class Tool { None, Solve, Verify };
  Tool tool = Tool::None;
  std::string solveFile;
  std::string solveOut;
  std::optional<double> seconds;
  int jobs = 0;               // 0: every core
  std::optional<float> grid;  // the one-drag grid step, pixels
  bool rate = false;
  bool ablate = false;
  bool similar = false;
  std::string markdown;    // where verify writes its tables
  bool everyStar = false;  // solve --stars
  long long plays = 0;     // solve --plays: the search's cap in gestures (0: none)
  bool progress = false;   // solve --progress: progress and figures as lines for a program
};

// Returns false with a one-line message in `error` for an unknown option or a bad value.
bool ParseCommandLine(const std::vector<std::string>& args, Options& options, std::string& error);

const char* UsageText();

}  // namespace app
