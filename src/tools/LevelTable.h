#pragma once
// What `pawbridge verify` found about each level, as its plain table and as the Markdown tables
// of docs/levels.md (a summary a world, a row a level, the levels of each mechanic).
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace ZEB::tools {

struct LevelRow {
  int number = 0;
  std::string name;   // the file's name ("Level0001")
  std::string title;  // the level's own name
  std::string titleJa;
  int world = -1;
  std::vector<std::string> mechanics;
  int drags = 0;  // of the solution replay
  std::string clear = "-";
  bool rated = false;         // the solver's figures below were measured
  double share = 0;           // percent
  std::optional<int> window;  // pixels; none when the solver found no clear
  std::vector<std::string> failures;
};

// "bridge, Low kitten" or "-".
std::string MechanicsText(const LevelRow& row);

void WritePlainTable(std::ostream& out, const std::vector<LevelRow>& rows, bool rated);

// The Markdown tables. `grid`: the pixels between the solver's one-drag ends.
std::string MarkdownTables(const std::vector<LevelRow>& rows, bool rated, int grid);

// Puts `tables` into the file at `path` between its two marker lines (kMarkdownBegin,
// kMarkdownEnd), or at its end with the markers when it has none (a file not there yet is made).
// False with `error` set when
// the file cannot be read or written.
inline constexpr const char* kMarkdownBegin = "<!-- the tables below are written by pawbridge verify --markdown -->";
inline constexpr const char* kMarkdownEnd = "<!-- end of verify's tables -->";
bool WriteMarkdownInto(const std::string& path, const std::string& tables, std::string& error);

}  // namespace ZEB::tools
