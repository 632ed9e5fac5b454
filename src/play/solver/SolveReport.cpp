/*
 * Writes and strictly parses the two kinds of text line by which a search tells its progress and
 * its figures. The format strings of ToLine and FromLine have to change together, or reports stop
 * parsing.
 */
#include "src/play/solver/SolveReport.h"

#include <cstdio>

namespace ZEB {

std::string SolveReport::ToLine() const {
  char line[256];
  std::snprintf(line, sizeof line,
                "result found=%d complete=%d tried=%lld cleared=%lld clear_time=%.2f window=%d drags=%d stars=%d/%d",
                found ? 1 : 0, complete ? 1 : 0, tried, cleared, static_cast<double>(clearTime), window, drags,
                starsTaken, starsTotal);
  return line;
}

std::optional<SolveReport> SolveReport::FromLine(const std::string& line) {
  SolveReport r;
  int found = 0, complete = 0, used = 0;
  // sscanf does not count %n in its result, hence nine and not ten; comparing used with the length
  // refuses trailing text.
  if (std::sscanf(line.c_str(),
                  "result found=%d complete=%d tried=%lld cleared=%lld clear_time=%f window=%d drags=%d stars=%d/%d%n",
                  &found, &complete, &r.tried, &r.cleared, &r.clearTime, &r.window, &r.drags, &r.starsTaken,
                  &r.starsTotal, &used) != 9 ||
      static_cast<std::size_t>(used) != line.size())
    return std::nullopt;
  r.found = found != 0;
  r.complete = complete != 0;
  return r;
}

std::string SolveProgressLine(long long played) { return "progress " + std::to_string(played); }

std::optional<long long> SolveProgressOf(const std::string& line) {
  long long n = 0;
  int used = 0;
  // For "progress 12" used is 11, the whole length; "progress 12x" also gives 11 but has 12
  // characters, so it is refused.
  if (std::sscanf(line.c_str(), "progress %lld%n", &n, &used) != 1 || static_cast<std::size_t>(used) != line.size())
    return std::nullopt;
  return n;
}

}  // namespace ZEB
