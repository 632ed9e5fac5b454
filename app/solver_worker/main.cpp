// The browser's solver: `pawbridge solve` alone, built as a WebAssembly program of its own that
// a Web Worker runs (web/solver_worker.js), so that the hint's and the rating's search runs
// beside the page's game and not in its frames. It opens no window or sound device and runs no
// frame loop: the game is linked in only as the solver's headless plays reach it.
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameRun.h"
#include "engine/core/Application.h"
#include "src/scenes/GameBoot.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  app::Options options;
  std::string error;
  if (!app::ParseCommandLine(args, options, error)) {
    std::fprintf(stderr, "pawbridge: %s\n", error.c_str());
    return 2;
  }
  if (options.tool != app::Options::Tool::Solve) {
    std::fprintf(stderr, "pawbridge: the solver worker runs pawbridge solve only\n");
    return 2;
  }
  for (const std::string& problem : {engine::Application::assetsProblem(), ZEB::ConfigurationProblem()}) {
    if (!problem.empty()) {
      std::fprintf(stderr, "pawbridge: %s\n", problem.c_str());
      return 2;
    }
  }
  const int status = app::RunSolveTool(options);
  std::fflush(nullptr);  // the program's runtime stays (the worker reads its files after it)
  return status;
}
