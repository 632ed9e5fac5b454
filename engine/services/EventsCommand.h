#pragma once
// `pawbridge events [--json] [--data-dir DIR]`: prints the analytics events that the local
// attribution service recorded, oldest first and newest last, so a player or tester sees exactly
// what would be reported. Plain lines by default; --json gives one JSON object per line.
#include <iosfwd>

namespace engine {

// argv[0] is the command word ("events"); the options follow. Returns the exit status: 0, or 2
// for an unknown option (after a one-line error on the error stream).
int RunEventsCommand(int argc, char** argv);
int RunEventsCommand(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace engine
