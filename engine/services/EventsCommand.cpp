/*
 * Prints the stored attribution events as plain lines or as JSON, one object per line. The options
 * are read first, because the data directory has to be set before the store is opened; then the
 * events are fetched in one go and written in id order. Times are stored in UTC milliseconds and
 * shown in local time.
 */
#include "engine/services/EventsCommand.h"

#include <ctime>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/services/AttributionService.h"

namespace engine {
namespace {

constexpr const char* kUsage = "usage: pawbridge events [--json] [--data-dir DIR]";

struct LocalTime {
  std::tm tm{};
  int millis = 0;
};

LocalTime ToLocal(std::int64_t unixMs) {
  LocalTime t;
  std::time_t seconds = static_cast<std::time_t>(unixMs / 1000);
  t.millis = static_cast<int>(unixMs % 1000);
  // Division truncates toward zero, so a time before 1970 leaves a negative remainder. For -1 ms
  // that is second 0 and -1; this turns it into second -1 and 999.
  if (t.millis < 0) t.millis += 1000, seconds -= 1;
  localtime_r(&seconds, &t.tm);
  return t;
}

std::string PlainTime(std::int64_t unixMs) {
  LocalTime t = ToLocal(unixMs);
  char buf[48];
  std::strftime(buf, sizeof buf, "%Y/%m/%d %H:%M:%S", &t.tm);
  char ms[8];
  std::snprintf(ms, sizeof ms, ".%03d", t.millis);
  return std::string(buf) + ms;
}

std::string IsoTime(std::int64_t unixMs) {
  LocalTime t = ToLocal(unixMs);
  char date[32], zone[8];
  std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &t.tm);
  std::strftime(zone, sizeof zone, "%z", &t.tm);  // +0200
  std::string_view z = zone;
  // strftime writes the offset without a colon: "+0200" becomes "+02:00". Text of another length
  // is passed on unchanged.
  std::string offset = z.size() == 5 ? std::string(z.substr(0, 3)) + ":" + std::string(z.substr(3)) : std::string(z);
  char ms[8];
  std::snprintf(ms, sizeof ms, ".%03d", t.millis);
  return std::string(date) + ms + offset;
}

}  // namespace

int RunEventsCommand(int argc, char** argv) { return RunEventsCommand(argc, argv, std::cout, std::cerr); }

int RunEventsCommand(int argc, char** argv, std::ostream& out, std::ostream& err) {
  bool json = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--json") {
      json = true;
    } else if (arg == "--data-dir") {
      if (i + 1 >= argc) {
        err << "pawbridge events: --data-dir needs a directory (" << kUsage << ")\n";
        return 2;
      }
      Application::SetPersistentDataPath(argv[++i]);
    } else if (arg.rfind("--data-dir=", 0) == 0 && arg.size() > 11) {
      Application::SetPersistentDataPath(std::string(arg.substr(11)));
    } else if (arg == "--help" || arg == "-h") {
      out << kUsage << "\n";
      return 0;
    } else {
      err << "pawbridge events: unknown option \"" << arg << "\" (" << kUsage << ")\n";
      return 2;
    }
  }

  // A data dir that is a file would leave the store in memory, and print nothing as if empty.
  std::error_code ec;
  const std::string& dir = Application::persistentDataPathUnmade();
  if (std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec)) {
    err << "pawbridge events: --data-dir " << dir << ": not a directory\n";
    return 2;
  }
  std::vector<AttributionEvent> events = AttributionService::StoredEvents();
  for (const AttributionEvent& e : events) {
    if (json) {
      // The ordered type keeps the keys in the order written here; the plain json type would sort
      // them by name.
      nlohmann::ordered_json line = {{"id", e.id}, {"time", IsoTime(e.unixMs)}, {"kind", e.kind}, {"name", e.name}};
      // The value key is present in every line, as null when the event has none.
      line["value"] = e.value ? nlohmann::ordered_json(*e.value) : nlohmann::ordered_json(nullptr);
      // Indent -1 keeps the object on one line. The replace handler puts U+FFFD in place of
      // invalid UTF-8, where the default handler would throw and end the listing midway.
      out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    } else if (e.kind == "connect") {
      out << PlainTime(e.unixMs) << "  (connect)\n";
    } else {
      out << PlainTime(e.unixMs) << "  " << e.name;
      if (e.value) out << " = " << *e.value;
      out << "\n";
    }
  }
  // With --json an empty store prints nothing, so that a reader of the output meets JSON lines
  // only.
  if (events.empty() && !json) out << "No events recorded yet.\n";
  return 0;
}

}  // namespace engine
