/*
 * Turns a solver report into the texts the editor shows. Without a clear only the figures are
 * filled; otherwise the solver's quickest clear is also compared with the author's to decide on a
 * warning.
 */
#include "src/editor/EditorRating.h"

#include <cmath>
#include <cstdio>

namespace ZEB::editor {
namespace {

std::string Seconds(float s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(s));
  return text;
}

std::string Drags(int n) { return std::to_string(n) + (n == 1 ? " drag" : " drags"); }

}  // namespace

Rating Rate(const SolveReport& report, std::optional<float> authorSeconds, int authorDrags) {
  Rating rating;
  const std::string tried = std::to_string(report.tried);
  if (!report.found) {
    rating.figures = "No clear found in " + tried + " drags tried" +
                     (report.complete ? "" : " (the search stopped at its cap)") +
                     ": the level is hard, or asks for more than three drags.";
    return rating;
  }
  // A share of 0.125 is 12.5 and shows as 13.
  const long percent = std::lround(report.ClearedShare() * 100);
  rating.figures = std::to_string(percent) + "% of the drags tried clear (" + std::to_string(report.cleared) + " of " +
                   tried + ")\nWindow: " + std::to_string(report.window) +
                   " px around the best drag\nQuickest clear: " + Seconds(report.clearTime) + ", " +
                   Drags(report.drags);
  // Against an author's 10 s the solver must be under 6 s. An absent or zero time never counts as
  // beaten.
  const bool faster = authorSeconds && *authorSeconds > 0 && report.clearTime < *authorSeconds * kQuickerShare;
  // One drag against two or more warns whatever the times are; with no author's time the warning
  // leaves the comparison out.
  const bool fewer = report.drags == 1 && authorDrags >= 2;
  if (faster || fewer) {
    rating.quicker = true;
    rating.warning =
        "A quicker way exists: " + Seconds(report.clearTime) + " with " + Drags(report.drags) +
        (authorSeconds ? ", where your clear took " + Seconds(*authorSeconds) + " with " + Drags(authorDrags) : "");
  }
  return rating;
}

}  // namespace ZEB::editor
