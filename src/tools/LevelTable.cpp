/*
 * Turns the rows of a level check into text: an aligned plain table, or Markdown tables that are
 * then put into a document between two marker lines. Rows are printed in the order given, and the
 * world summary takes its first level and finale from that order, so the rows must come sorted by
 * level. The `rated` argument adds the solver's columns to a whole table, while each row's own
 * flag decides between figures and dashes.
 */
#include "src/tools/LevelTable.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iomanip>
#include <map>
#include <ostream>
#include <sstream>

#include "engine/core/DataFile.h"
#include "src/scenes/WorldScenery.h"

namespace ZEB::tools {
namespace {

std::string Percent(double share) {
  std::ostringstream t;
  t << std::fixed << std::setprecision(1) << share << " %";
  return t.str();
}

std::string WindowText(const LevelRow& r) { return r.window ? std::to_string(*r.window) : "none"; }

std::string WorldName(int world) {
  if (world < 0) return "-";
  std::string name = WorldKey(world);
  // The cast matters: toupper is undefined for a negative char, which a non-ASCII byte is where
  // char is signed.
  if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}

// Works on its own copy, since it sorts. An even count gives the mean of the middle two, which for
// ints drops the fraction: 8 and 15 give 11. An empty list gives zero.
template <class T>
T Median(std::vector<T> v) {
  std::sort(v.begin(), v.end());
  if (v.empty()) return T{};
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A table cell: a '|' in a level's name would end the cell.
std::string Cell(std::string text) {
  // The step of 2 passes the backslash and bar just written; otherwise the same bar would be found
  // again without end.
  for (std::size_t at = 0; (at = text.find('|', at)) != std::string::npos; at += 2) text.replace(at, 1, "\\|");
  return text;
}

}  // namespace

std::string MechanicsText(const LevelRow& row) {
  std::string text;
  for (const std::string& m : row.mechanics) text += (text.empty() ? "" : ", ") + m;
  return text.empty() ? "-" : text;
}

void WritePlainTable(std::ostream& out, const std::vector<LevelRow>& rows, bool rated) {
  // The widths start at the lengths of the headings "name" and "mechanics", so short rows cannot
  // make a column narrower than its heading.
  std::size_t titleWidth = 4, mechanicsWidth = 9;
  for (const LevelRow& r : rows) {
    titleWidth = std::max(titleWidth, r.title.size());
    mechanicsWidth = std::max(mechanicsWidth, MechanicsText(r).size());
  }
  auto cell = [&](const std::string& text, std::size_t width) {
    out << std::left << std::setw(static_cast<int>(width)) << text << "  ";
  };
  out << std::left << std::setw(6) << "level";
  cell("name", titleWidth);
  cell("mechanics", mechanicsWidth);
  cell("clear", 8);
  if (rated) {
    cell("share", 7);
    cell("window", 7);
  }
  out << "result\n";
  for (const LevelRow& r : rows) {
    out << std::left << std::setw(6) << r.number;
    cell(r.title, titleWidth);
    cell(MechanicsText(r), mechanicsWidth);
    cell(r.clear == "-" ? r.clear : r.clear + " s", 8);
    if (rated) {
      std::ostringstream share;
      share << std::fixed << std::setprecision(1) << r.share << "%";
      cell(r.rated ? share.str() : "-", 7);
      cell(r.rated ? (r.window ? std::to_string(*r.window) + " px" : "none") : "-", 7);
    }
    out << (r.failures.empty() ? "ok" : "FAILED") << "\n";
  }
}

std::string MarkdownTables(const std::vector<LevelRow>& rows, bool rated, int grid) {
  std::ostringstream md;
  if (rated) {
    md << "The solver's figures (`pawbridge verify --rate`, one-drag ends on a " << grid
       << "-pixel grid), a world a row:\n\n";
    md << "| World | Levels | Median share | Median window (px) | First level | Finale | Least forgiving |\n";
    md << "|---|---|---|---|---|---|---|\n";
    // Ordered by world number, so a world below 0 comes first, shown as "-".
    std::map<int, std::vector<const LevelRow*>> worlds;
    for (const LevelRow& r : rows)
      if (r.rated) worlds[r.world].push_back(&r);
    for (const auto& [world, levels] : worlds) {
      std::vector<double> shares;
      std::vector<int> windows;
      for (const LevelRow* r : levels) {
        shares.push_back(r->share);
        // A level without a window counts as 0 here: none, 16 and 24 have a median of 16.
        windows.push_back(r->window.value_or(0));
      }
      // A world's list holds at least one row, because its entry is made only when a row is added,
      // so the dereference is valid. Of equal shares the earliest row wins.
      const LevelRow* least = *std::min_element(
          levels.begin(), levels.end(), [](const LevelRow* a, const LevelRow* b) { return a->share < b->share; });
      md << "| " << WorldName(world) << " | " << levels.front()->number << "–" << levels.back()->number << " | "
         << Percent(Median(shares)) << " | " << Median(windows) << " | " << Percent(levels.front()->share) << " | "
         << Percent(levels.back()->share) << " | " << least->number << " (" << Percent(least->share) << ") |\n";
    }
    md << "\n";
  }
  // Heading, rule and rows must agree on the number of cells: seven, or nine when rated.
  md << "| # | World | Name | 日本語 | Mechanics | Drags | Clear (s) |" << (rated ? " Share | Window (px) |" : "")
     << "\n|---|---|---|---|---|---|---|" << (rated ? "---|---|" : "") << "\n";
  for (const LevelRow& r : rows) {
    md << "| " << r.number << " | " << WorldName(r.world) << " | " << Cell(r.title) << " | " << Cell(r.titleJa) << " | "
       << Cell(MechanicsText(r)) << " | " << r.drags << " | " << r.clear << " |";
    if (rated) md << " " << (r.rated ? Percent(r.share) : "-") << " | " << (r.rated ? WindowText(r) : "-") << " |";
    md << "\n";
  }
  // Each mechanic with its levels, in the order the levels bring them.
  std::vector<std::string> order;
  std::map<std::string, std::vector<int>> levelsOf;
  for (const LevelRow& r : rows)
    for (const std::string& m : r.mechanics) {
      // Must run before the next line, whose operator[] makes the entry. The separate list is
      // needed because the map sorts by name.
      if (!levelsOf.count(m)) order.push_back(m);
      levelsOf[m].push_back(r.number);
    }
  md << "\n| Mechanic | Levels |\n|---|---|\n";
  for (const std::string& m : order) {
    std::string list;
    for (int n : levelsOf[m]) list += (list.empty() ? "" : ", ") + std::to_string(n);
    md << "| " << Cell(m) << " | " << list << " |\n";
  }
  return md.str();
}

bool WriteMarkdownInto(const std::string& path, const std::string& tables, std::string& error) {
  std::string text;
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    std::string why;
    if (!engine::ReadDataFile(path, path, text, why)) {
      error = path + ": cannot be read (" + why + ")";
      return false;
    }
  }
  const std::string begin = std::string(kMarkdownBegin) + "\n", end = std::string(kMarkdownEnd) + "\n";
  const std::size_t from = text.find(begin);
  const std::size_t to = from == std::string::npos ? std::string::npos : text.find(end, from + begin.size());
  // Without a begin marker and an end marker after it, a new block is appended; otherwise only the
  // text between them is replaced and both markers stay. The tables must end in a newline to keep
  // the end marker on its own line.
  if (from == std::string::npos || to == std::string::npos) {
    if (!text.empty() && text.back() != '\n') text += "\n";
    text += "\n" + begin + tables + end;
  } else {
    text.replace(from + begin.size(), to - from - begin.size(), tables);
  }
  // A failed write leaves the old text.
  std::string why;
  if (!engine::WriteDataFile(path, text, why)) {
    error = path + ": cannot be written (" + why + ")";
    return false;
  }
  return true;
}

}  // namespace ZEB::tools
