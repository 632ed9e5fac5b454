/*
 * Turns time points into local date-time text and back. Parse checks the shape first, then lets
 * mktime build the time and compares fields to catch impossible dates.
 */
#include "src/records/LocalTimeText.h"

#include <cctype>
#include <ctime>

namespace ZEB {

std::string LocalTimeText::Format(LocalTimePoint time) {
  // Floors to whole seconds first, so the dropped fraction never rounds the time up, not even
  // before 1970.
  std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(time));
  std::tm local{};
  localtime_r(&t, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y/%m/%d %H:%M:%S", &local);
  return buf;
}

std::optional<LocalTimePoint> LocalTimeText::Parse(const std::string& text) {
  // Positions of the separators in "yyyy/MM/dd HH:mm:ss"; every other character is a digit.
  static constexpr char kShape[] = "dddd/dd/dd dd:dd:dd";
  // The array size includes the closing zero, hence the minus one: the text must have exactly 19
  // characters.
  if (text.size() != sizeof kShape - 1) return std::nullopt;
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool digit = std::isdigit(static_cast<unsigned char>(text[i]));
    if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
  }
  // The shape check has passed, so stoi sees only digits and cannot throw.
  auto num = [&](std::size_t at, std::size_t len) { return std::stoi(text.substr(at, len)); };
  std::tm tm{};
  tm.tm_year = num(0, 4) - 1900;
  tm.tm_mon = num(5, 2) - 1;
  tm.tm_mday = num(8, 2);
  tm.tm_hour = num(11, 2);
  tm.tm_min = num(14, 2);
  tm.tm_sec = num(17, 2);
  // Lets mktime work out whether daylight saving time applies.
  tm.tm_isdst = -1;
  // mktime rewrites tm in place; an hour of 25, for example, shows up as a changed day.
  const std::tm asWritten = tm;
  std::time_t t = std::mktime(&tm);
  // mktime normalises what does not exist (13th months, 31 February, 25 o'clock): refuse those.
  if (t == static_cast<std::time_t>(-1) || tm.tm_year != asWritten.tm_year || tm.tm_mon != asWritten.tm_mon ||
      tm.tm_mday != asWritten.tm_mday || tm.tm_min != asWritten.tm_min || tm.tm_sec != asWritten.tm_sec)
    return std::nullopt;
  return std::chrono::system_clock::from_time_t(t);
}

}  // namespace ZEB
