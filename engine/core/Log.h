#pragma once
// The engine log: plain, warning, error and exception entries. Every entry goes to the
// console (unless muted) and to an in-memory sink that tests and debug tools can read.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

struct LogEntry {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Exception(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // The sink keeps the most recent entries (a bounded ring, oldest dropped first).
  static const std::vector<LogEntry>& Entries();
  static void ClearEntries();
  static std::size_t Count(LogLevel level);
  static bool Contains(std::string_view fragment);

  // Console output: on by default; tests mute it to keep their output readable.
  static void SetConsoleEnabled(bool enabled);
  static bool ConsoleEnabled();

  // Extra listeners (the debug text overlay, say). Returns an id for RemoveListener.
  using Listener = std::function<void(const LogEntry&)>;
  static int AddListener(Listener listener);
  static void RemoveListener(int id);

  static const char* LevelName(LogLevel level);
};

}  // namespace engine
