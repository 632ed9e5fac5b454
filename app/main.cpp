// pawbridge: the game in a window, or headless on a virtual clock for tests, replays and
// screenshots. Everything else lives in the game library; this file only wires the run.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameRun.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::Options options;
  std::string error;
  if (!app::ParseCommandLine(args, options, error)) {
    std::fprintf(stderr, "pawbridge: %s\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(app::UsageText(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("pawbridge %s\n", app::VersionText());
    return 0;
  }
  return app::RunGame(options);
}
