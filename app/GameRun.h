#pragma once
// One run of the game: set-up from the options, the frame loop, and tidy shut-down.
#include "app/CommandLine.h"

namespace app {

const char* VersionText();
// Returns the process exit status.
int RunGame(const Options& options);
// `pawbridge solve`, its options read (the browser's solver worker runs only this).
int RunSolveTool(const Options& options);

}  // namespace app
