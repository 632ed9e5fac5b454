// Reading and writing replay files; playing them is Replay.cpp.
#include "src/play/replay/Replay.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/DataFile.h"

namespace ZEB {
namespace {

using nlohmann::json;

// Pointer positions may leave the screen while a drag goes on, by at most half its size.
struct ScreenBounds {
  // These defaults stay in force when the file has no screen field.
  int width = Replay::kDefaultWidth, height = Replay::kDefaultHeight;
  // A 540 by 960 screen accepts x from -270 to 810 and y from -480 to 1440.
  double Min(int size) const { return -0.5 * size; }
  double Max(int size) const { return 1.5 * size; }
};

// For messages only: the cast drops the fraction, so -270.5 is shown as -270.
std::string Pixels(double v) { return std::to_string(static_cast<long long>(v)); }

// The field is optional: when absent, the bounds keep the values the caller gave them and the read
// succeeds.
bool ReadScreen(const json& root, const std::string& file, ScreenBounds& out, std::string& error) {
  auto screen = root.find("screen");
  if (screen == root.end()) return true;
  auto positive = [](const json& v) {
    // The type test comes first because get throws on a value that is not a number.
    return v.is_number_integer() && v.get<long long>() >= 1 && v.get<long long>() <= Replay::kMaxScreenSide;
  };
  // Array and size are tested before the elements, so the indexing stays in range.
  if (!screen->is_array() || screen->size() != 2 || !positive((*screen)[0]) || !positive((*screen)[1])) {
    error = file + ": field 'screen': expected [width, height], two whole numbers of pixels from 1 to " +
            std::to_string(Replay::kMaxScreenSide);
    return false;
  }
  out.width = (*screen)[0].get<int>();
  out.height = (*screen)[1].get<int>();
  return true;
}

// Fills the event field by field as it checks, so on failure it may be half filled; Parse drops it
// then. The where text already names the file and the event, and fail adds the field.
bool ReadEvent(const json& e, const std::string& where, const ScreenBounds& screen, ReplayEvent& out,
               std::string& error) {
  auto fail = [&](const char* field, const std::string& message) {
    error = where + ": field '" + field + "': " + message;
    return false;
  };
  if (!e.is_object()) {
    error = where + ": expected a JSON object";
    return false;
  }
  // Unknown keys are refused rather than skipped, so a misspelt field gets its own message.
  for (auto it = e.begin(); it != e.end(); ++it)
    if (it.key() != "frame" && it.key() != "type" && it.key() != "x" && it.key() != "y" && it.key() != "key")
      return fail(it.key().c_str(), "unknown field");
  auto frame = e.find("frame");
  if (frame == e.end()) return fail("frame", "missing");
  // The range is tested as long long, before the value is narrowed to int.
  if (!frame->is_number_integer() || frame->get<long long>() < 0 || frame->get<long long>() > 10'000'000)
    return fail("frame", "expected a whole number from 0 to 10000000");
  out.frame = frame->get<int>();
  auto type = e.find("type");
  if (type == e.end()) return fail("type", "missing");
  // A type that is not a string becomes empty text, matches no branch and ends at the last failure
  // below.
  const std::string t = type->is_string() ? type->get<std::string>() : "";
  using T = engine::InputEventType;
  if (t == "down" || t == "move" || t == "up") {
    out.event.type = t == "down" ? T::PointerDown : t == "move" ? T::PointerMove : T::PointerUp;
    for (const char* axis : {"x", "y"}) {
      auto v = e.find(axis);
      if (v == e.end()) return fail(axis, "missing");
      const int size = axis[0] == 'x' ? screen.width : screen.height;
      const double d = v->is_number() ? v->get<double>() : 0;
      if (!v->is_number() || !(d >= screen.Min(size) && d <= screen.Max(size)))
        return fail(axis, "expected a number of screen pixels from " + Pixels(screen.Min(size)) + " to " +
                              Pixels(screen.Max(size)));
      (axis[0] == 'x' ? out.event.position.x : out.event.position.y) = static_cast<float>(d);
    }
    if (e.contains("key")) return fail("key", "only key events have a key");
    return true;
  }
  if (t == "keyDown" || t == "keyUp") {
    out.event.type = t == "keyDown" ? T::KeyDown : T::KeyUp;
    for (const char* axis : {"x", "y"})
      if (e.contains(axis)) return fail(axis, "key events have no position");
    auto k = e.find("key");
    if (k == e.end()) return fail("key", "missing");
    // A value that is not a string is mapped to Unknown, so one test refuses both it and an
    // unrecognised name.
    out.event.key = k->is_string() ? engine::KeyFromName(k->get<std::string>()) : engine::Key::Unknown;
    if (out.event.key == engine::Key::Unknown) return fail("key", "expected a key name (\"N\", \"Space\", ...)");
    return true;
  }
  return fail("type", "expected \"down\", \"move\", \"up\", \"keyDown\" or \"keyUp\"");
}

}  // namespace

// Resets the result first, then fills it as the checks pass. After a failure it can hold the
// level, the screen and the events before the broken one, so callers must go by the return value.
bool Replay::Parse(const std::string& text, const std::string& file, Replay& out, std::string& error) {
  out = Replay{};
  json root;
  if (!engine::ParseJson(text, file, root, error)) return false;
  if (!root.is_object()) {
    error = file + ": expected a JSON object with \"level\" and \"events\"";
    return false;
  }
  for (auto it = root.begin(); it != root.end(); ++it)
    if (it.key() != "level" && it.key() != "events" && it.key() != "comment" && it.key() != "screen") {
      error = file + ": field '" + it.key() + "': unknown field";
      return false;
    }
  auto level = root.find("level");
  if (level == root.end() || !level->is_number_integer() || level->get<long long>() < 1 ||
      level->get<long long>() > 100000) {
    error = file + ": field 'level': expected a level number from 1 to 100000";
    return false;
  }
  out.level = level->get<int>();
  ScreenBounds screen;
  // The screen is read before the events because their positions are checked against it, wherever
  // the field stands in the file.
  if (!ReadScreen(root, file, screen, error)) return false;
  out.screenWidth = screen.width;
  out.screenHeight = screen.height;
  auto events = root.find("events");
  if (events == root.end() || !events->is_array()) {
    error = file + ": field 'events': expected a list of events";
    return false;
  }
  if (events->size() > kMaxEvents) {
    error = file + ": field 'events': a replay has at most " + std::to_string(kMaxEvents) + " events";
    return false;
  }
  // Frames may repeat but not go back: 5, 5, 8 is accepted, while 5, 3 is refused at the second
  // event. ReplayInput::Poll stops at the first event that is not yet due, so one out of order
  // would hold up those behind it.
  int last = 0;
  for (std::size_t i = 0; i < events->size(); ++i) {
    ReplayEvent e;
    // Messages count events from 1, the loop from 0.
    if (!ReadEvent((*events)[i], file + ": event " + std::to_string(i + 1), screen, e, error)) return false;
    if (e.frame < last) {
      error = file + ": event " + std::to_string(i + 1) + ": field 'frame': the events must be in frame order";
      return false;
    }
    last = e.frame;
    out.events.push_back(e);
  }
  return true;
}

bool Replay::LoadFile(const std::string& path, Replay& out, std::string& error) {
  out = Replay{};
  std::string text;
  // The size limit is 4 MiB; a failed read returns with the result already reset, so no earlier
  // replay is left in it.
  if (!engine::ReadDataFile(path, path, text, error, kMaxFileBytes)) return false;
  return Parse(text, path, out, error);
}

// Lays the JSON out by hand to keep one event a line, using the library for strings and numbers so
// that quotes and other special characters are escaped. Parse accepts the keys written here.
std::string Replay::Text(const std::string& comment) const {
  std::ostringstream out;
  out << "{\n  \"level\": " << level << ",\n";
  if (!comment.empty()) out << "  \"comment\": " << json(comment).dump() << ",\n";
  out << "  \"screen\": [" << screenWidth << ", " << screenHeight << "],\n  \"events\": [";
  using T = engine::InputEventType;
  // Whole pixels where they are whole, as people write them.
  auto number = [](float v) {
    // 270.0 is written as 270 and 12.5 stays 12.5; the limit of 1e9 keeps the cast within long
    // long.
    return v == std::floor(v) && std::fabs(v) < 1e9f ? json(static_cast<long long>(v)).dump() : json(v).dump();
  };
  bool first = true;
  for (const ReplayEvent& e : events) {
    const char* type = nullptr;
    switch (e.event.type) {
      case T::PointerDown: type = "down"; break;
      case T::PointerMove: type = "move"; break;
      case T::PointerUp: type = "up"; break;
      case T::KeyDown: type = "keyDown"; break;
      case T::KeyUp: type = "keyUp"; break;
      case T::Text:
      // This continues the loop over the events, not just the switch, so a skipped event writes
      // neither a line nor a comma and type is never null below.
      case T::Wheel: continue;  // typed text and the wheel are not part of a replay
    }
    std::string line = "{\"frame\": " + std::to_string(e.frame) + ", \"type\": \"" + type + "\"";
    if (e.event.type == T::KeyDown || e.event.type == T::KeyUp)
      line += ", \"key\": " + json(engine::KeyName(e.event.key)).dump();
    else line += ", \"x\": " + number(e.event.position.x) + ", \"y\": " + number(e.event.position.y);
    // The separator goes before each event, and first changes only once one has been written, so
    // skipped events at the start leave no stray comma. With nothing written the list closes as
    // [].
    out << (first ? "\n    " : ",\n    ") << line << "}";
    first = false;
  }
  out << (first ? "]\n}\n" : "\n  ]\n}\n");
  return out.str();
}

bool Replay::SaveFile(const std::string& path, const std::string& comment, std::string& error) const {
  // Binary mode keeps the line ends as written on every platform; an existing file is replaced.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out << Text(comment);
  // Closing flushes the buffer, so the test after it also catches a write that fails only then,
  // such as on a full disk. A file that never opened ends in the same message.
  out.close();
  if (!out) {
    error = path + ": cannot write the replay file";
    return false;
  }
  return true;
}

}  // namespace ZEB
