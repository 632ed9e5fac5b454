#pragma once
// `pawbridge verify`: every level of the LevelSource is checked. Its file reads; its solution
// replay reads, names the level and clears it; no input, a short tap and a one-pixel nudge do
// not clear it; a level with stars has a second replay that clears it taking every star, which
// the solution does not (the stars ask for another drag than the plain clear). One table row a
// level (number, name, mechanics, clear time; the solver's share and window with --rate), then
// one line for each failure naming the level and the reason. --similar adds the pairs of levels
// that share a layout, --ablate the props that change nothing; --markdown writes the tables into
// a Markdown file.
#include <iosfwd>
#include <string>

namespace ZEB::tools {

struct VerifyOptions {
  bool rate = false;
  double rateSeconds = 20;  // the solver's time for each level (and each copy of --ablate)
  float gridStep = 16;      // pixels between the solver's one-drag ends
  bool ablate = false;
  bool similar = false;
  std::string markdown;  // a file whose tables are written; empty: none
  int jobs = 0;          // 0: every core
};

// Exit 0 when every level passes (and nothing is found), 1 when any fails, 2 when there are no
// levels to check or the Markdown file cannot be written.
int RunVerify(const VerifyOptions& options, std::ostream& out, std::ostream& err);

}  // namespace ZEB::tools
