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
  bool debug = false;                // the developer's shortcut keys act
  std::optional<long long> frames;   // stop after this many frames
  std::string dataDir;
  int width = 0, height = 0;         // --window WxH: the window's (or headless screen's) size
  std::optional<std::uint64_t> seed;
  std::string scene;
  int level = 0;
  std::string screenshot;            // a PNG of the last frame
  std::string replay;                // a recorded pointer stream to play
  bool eventsCommand = false;        // `pawbridge [--data-dir DIR] events [--json]`
  std::vector<std::string> eventsArgs;
};

// Returns false with a one-line message in `error` for an unknown option or a bad value.
bool ParseCommandLine(const std::vector<std::string>& args, Options& options, std::string& error);

const char* UsageText();

}  // namespace app
