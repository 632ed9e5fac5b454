#pragma once
// What `pawbridge solve --progress` tells a program that runs it in the background, one line
// each: "progress N" as the search goes (N gestures played), and a last line of figures,
// "result found=1 complete=1 tried=248 cleared=70 clear_time=9.13 window=48 drags=1 stars=0/0".
// The solve tool writes them and the background solver reads them, both through here.
#include <optional>
#include <string>

namespace ZEB {

struct SolveReport {
  bool found = false;
  bool complete = true;  // false: the search stopped at its cap (or deadline) before its end
  long long tried = 0;   // gestures played
  long long cleared = 0;
  float clearTime = 0;  // the best clear's seconds
  int window = 0;       // pixels the best drag's end can move and still clear
  int drags = 0;        // of the best clear
  int starsTaken = 0, starsTotal = 0;

  double ClearedShare() const { return tried ? static_cast<double>(cleared) / static_cast<double>(tried) : 0; }
  std::string ToLine() const;
  // The report of a "result ..." line; nothing for any other line.
  static std::optional<SolveReport> FromLine(const std::string& line);
};

std::string SolveProgressLine(long long played);
// The count of a "progress N" line; nothing for any other line.
std::optional<long long> SolveProgressOf(const std::string& line);

}  // namespace ZEB
