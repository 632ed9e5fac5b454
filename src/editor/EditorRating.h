#pragma once
// What the editor says of the solver's search on the level being made: the share of the drags
// tried that clear, the window around the best one, the quickest clear, and a warning when the
// solver's clear is much quicker than the author's or takes one drag where the author needed
// more (a shortcut past the level's idea).
#include <optional>
#include <string>

#include "src/play/solver/SolveReport.h"

namespace ZEB::editor {

struct Rating {
  std::string figures;
  bool quicker = false;  // a quicker way exists
  std::string warning;
};

// `authorSeconds`, `authorDrags`: the author's clear (none: not cleared by its author).
Rating Rate(const SolveReport& report, std::optional<float> authorSeconds, int authorDrags);

// The solver's clear is "much" quicker below this share of the author's time.
inline constexpr float kQuickerShare = 0.6f;

}  // namespace ZEB::editor
