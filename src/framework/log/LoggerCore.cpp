/*
 * Builds the prefix and text of a log line and appends finished lines to the log file. Logger's
 * Info and Warning pass the result of Message to both the engine log and AppendToLogFile, so the
 * two differ only by the time stamp.
 */
#include "src/framework/log/LoggerCore.h"

#include <ctime>
#include <fstream>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Application.h"

namespace KW::detail {

std::string Header(std::string_view category, std::string_view subType, std::string_view subKey) {
  std::string h = "[Mirafu][";
  h += category;
  h += "]";
  h += subKey;
  if (!subType.empty()) {
    h += "[";
    h += subType;
    h += "]";
  }
  return h;
}

std::string Message(std::string_view category, std::string_view text, std::string_view subType) {
  return Header(category, subType) + " " + std::string(text);
}

std::string LogFilePath() { return engine::Application::persistentDataPath() + "/DebugLog.txt"; }

void AppendToLogFile(std::string_view msg) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // tm_mon counts from 0 and tm_year from 1900, so March 2024 arrives as 2 and 124 and prints as
  // 03 and 2024.
  localtime_r(&now, &local);
  // The general date and time form of the invariant culture: month/day/year hours:minutes:seconds.
  const std::string stamp = fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", local.tm_mon + 1, local.tm_mday,
                                        local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
  const std::string path = LogFilePath();
  std::ofstream out(path, std::ios::app | std::ios::binary);
  // The exception passes through Logger::Info or Warning to their caller, after the engine log
  // already has the entry.
  if (!out) throw std::runtime_error("cannot open the log file " + path);
  out << "[" << stamp << "]" << msg << "\n";
  // Closing flushes the buffered line, so the test after it also catches errors that show only
  // then, such as a full disk.
  out.close();
  if (!out) throw std::runtime_error("cannot write the log file " + path);
}

}  // namespace KW::detail
