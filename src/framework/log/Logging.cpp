/*
 * Holds the parts of the two loggers that need no template: category names, profile lines, the
 * watch map and table text, plus the assertion report. Logger picks CategoryName by the category's
 * enum type, so a new enumeration needs its own overload in its namespace. Profile lines go to the
 * engine log only, not to the log file.
 */
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "src/framework/log/Assert.h"
#include "src/framework/log/EX_Log.h"
#include "src/framework/log/SDebug.h"

namespace KW {

const char* CategoryName(SLog c) {
  switch (c) {
    case SLog::Production: return "Production";
    case SLog::Event: return "Event";
    case SLog::Temporary: return "Temporary";
    case SLog::Floor: return "Floor";
    case SLog::Check: return "Check";
    case SLog::Say: return "Say";
    case SLog::Audio: return "Audio";
    case SLog::Camera: return "Camera";
    case SLog::Animation: return "Animation";
    case SLog::AC: return "AC";
    case SLog::Collision: return "Collision";
    case SLog::System: return "System";
    case SLog::Editor: return "Editor";
  }
  // Only a number cast from outside the enumeration gets here; without a default case, compilers
  // can warn about a category that lacks a name.
  return "?";
}

void SDebug::ProfileTitle(SLog type, std::string_view subType, const std::vector<std::string>& titles) {
  if (!isLogEnabled) return;
  // Titles are remembered by sub-type alone, so the same sub-type under another category or with
  // other columns prints nothing. A call made while logging is off is not remembered and can still
  // print later.
  for (const auto& seen : profile)
    if (seen == subType) return;
  profile.emplace_back(subType);
  std::string line = detail::Header(CategoryName(type), subType, "[Profile]");
  for (const auto& t : titles) line += "|" + t;
  line += "|";
  engine::Log::Info(line);
}

void SDebug::ProfileRow(SLog type, std::string_view subType, const std::vector<std::string>& fields) {
  if (!isLogEnabled) return;
  std::string line = detail::Header(CategoryName(type), subType, "[Profile]");
  // Values 1.50 and 12 give "|  1.50|    12"; a longer value is not cut and pushes the columns
  // after it.
  for (const auto& f : fields) line += "|" + engine::CsFormat::Format("{0, 6}", f);
  line += "|";
  engine::Log::Info(line);
}

namespace detail {

std::map<std::string, std::string>& Watches() {
  // One map serves both loggers, so entries with the same category name and object text, such as
  // two under Check, overwrite each other.
  static std::map<std::string, std::string> watches;
  return watches;
}

std::string TableText(const std::vector<std::vector<std::string>>& array) {
  std::string text = " " + std::to_string(array.size()) + "\n";
  std::size_t rows = 0;
  for (const auto& column : array) rows = std::max(rows, column.size());
  for (std::size_t i = 0; i < rows; ++i) {
    text += engine::CsFormat::Format("{0:000}: ", static_cast<int>(i));
    for (const auto& column : array) {
      // The length test must come first, because shorter columns have no element i to look at.
      const bool missing = i >= column.size() || column[i].empty();
      text += (missing ? std::string("\u3000") : column[i]) + ", ";
    }
    text += "\n";
  }
  return text;
}

void ReportAssertion(std::string_view text) {
  engine::Log::Exception(text.empty() ? std::string_view("Assertion Error") : text);
}

}  // namespace detail
}  // namespace KW

namespace ZEB {
const char* CategoryName(Log c) { return c == Log::Check ? "Check" : "?"; }
}  // namespace ZEB
