/*
 * Keeps one in-memory list of log entries and passes each new one on to the console and to
 * registered listeners. Info, Warning, Error and Exception all end in Write, which stores the
 * entry first, prints it second and calls the listeners last. The stored list, the mute flag and
 * the listeners live in a single LogState that every method reaches through LogData.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>

namespace engine {
namespace {

constexpr std::size_t kMaxEntries = 20000;

struct LogState {
  std::vector<LogEntry> entries;
  bool console = true;
  int nextListener = 1;
  std::map<int, Log::Listener> listeners;
};

// Built on first use, so logging already works from the initialisers of other static objects.
LogState& LogData() {
  static LogState state;
  return state;
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Exception: return "exception";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = LogData();
  // At 20000 entries the oldest 10000 go in one erase, so the cost of shifting the rest is paid
  // once per 10000 writes. The list then holds 10001 entries after the push below.
  if (s.entries.size() >= kMaxEntries) s.entries.erase(s.entries.begin(), s.entries.begin() + kMaxEntries / 2);
  s.entries.push_back({level, std::string(text)});
  if (s.console) {
    FILE* out = level == LogLevel::Info ? stdout : stderr;
    if (level == LogLevel::Info) {
      // The explicit length is needed because a string_view need not end in a zero byte.
      std::fprintf(out, "%.*s\n", static_cast<int>(text.size()), text.data());
    } else {
      std::fprintf(out, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    }
    std::fflush(out);
  }
  if (!s.listeners.empty()) {
    // A copy, not a reference: a listener may itself log or clear the entries, which can move or
    // destroy the stored one.
    const LogEntry entry = s.entries.back();
    auto listeners = s.listeners;  // a listener may remove itself
    for (auto& [id, fn] : listeners) fn(entry);
  }
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }
void Log::Exception(std::string_view text) { Write(LogLevel::Exception, text); }

const std::vector<LogEntry>& Log::Entries() { return LogData().entries; }
void Log::ClearEntries() { LogData().entries.clear(); }

std::size_t Log::Count(LogLevel level) {
  std::size_t n = 0;
  for (const auto& e : LogData().entries) n += e.level == level;
  return n;
}

bool Log::Contains(std::string_view fragment) {
  for (const auto& e : LogData().entries)
    if (e.text.find(fragment) != std::string::npos) return true;
  return false;
}

void Log::SetConsoleEnabled(bool enabled) { LogData().console = enabled; }
bool Log::ConsoleEnabled() { return LogData().console; }

int Log::AddListener(Listener listener) {
  LogState& s = LogData();
  const int id = s.nextListener++;
  s.listeners.emplace(id, std::move(listener));
  return id;
}

// An unknown id is ignored. A removal made during Write takes effect from the next entry, since
// Write walks a copy.
void Log::RemoveListener(int id) { LogData().listeners.erase(id); }

}  // namespace engine
