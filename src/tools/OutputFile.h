#pragma once
// The files that options of the executable write (--screenshot, --record, solve's --out) are
// checked before the run: never one of the store's files, never a file the run reads (the level
// files, the replay played), never an existing file of another kind.
#include <string>
#include <vector>

namespace ZEB::tools {

enum class OutputKind { Png, Replay };

// Empty when `path` may be written; otherwise one line naming the option, the file and why it
// is refused. `reads` are the files the run reads besides the level files.
std::string OutputFileProblem(const std::string& option, const std::string& path, OutputKind kind,
                              const std::vector<std::string>& reads);

}  // namespace ZEB::tools
