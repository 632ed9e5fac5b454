#pragma once
// The local attribution service: the game's analytics calls (an instance for an API key,
// connect, send an event with or without a value) are appended, in order and with a timestamp,
// to a table of the store database, where `pawbridge events` shows them. Nothing leaves the
// device. The API key selects the instance only; it is never stored, logged or printed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AttributionEvent {
  std::int64_t id = 0;      // order of recording, oldest first
  std::int64_t unixMs = 0;  // wall-clock time of recording, milliseconds since 1970 (UTC)
  std::string kind;         // "connect" or "event"
  std::string name;
  std::optional<std::string> value;
};

class AttributionService {
 public:
  // Keeps the newest events only, so years of play do not grow the database without end.
  static constexpr std::int64_t kMaxStoredEvents = 100000;

  // The service object for an API key. A key that is not 32 upper-case letters and digits is
  // reported once (without its value); events are recorded all the same.
  static AttributionService& GetInstance(std::string_view apiKey);

  void Connect();
  void SendEvent(std::string_view eventName);
  void SendEvent(std::string_view eventName, std::string_view eventValue);

  // Every stored event, oldest first.
  static std::vector<AttributionEvent> StoredEvents();
  static void ClearStoredEvents();

 private:
  AttributionService() = default;
  void Record(std::string_view kind, std::string_view name, const std::string_view* value);
};

}  // namespace engine
