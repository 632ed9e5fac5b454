#pragma once
// `pawbridge verify`: every level of the LevelSource is checked. Its file reads; its solution
// replay reads, names the level and clears it; no input, a short tap and a one-pixel nudge do
// not clear it. One table row a level (number, name, mechanics, clear time; the solver's share
// and window with --rate), then one line for each failure naming the level and the reason.
#include <iosfwd>
#include <string>

namespace ZEB::tools {

struct VerifyOptions {
  bool rate = false;
  double rateSeconds = 20;  // the solver's time for each level with --rate
  int jobs = 0;             // 0: every core
};

// Exit 0 when every level passes, 1 when any fails, 2 when there are no levels to check.
int RunVerify(const VerifyOptions& options, std::ostream& out, std::ostream& err);

}  // namespace ZEB::tools
