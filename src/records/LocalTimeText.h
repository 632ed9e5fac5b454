#pragma once
// Local date-times as the records store them: "yyyy/MM/dd HH:mm:ss" (24-hour clock).
#include <chrono>
#include <optional>
#include <string>

namespace ZEB {

using LocalTimePoint = std::chrono::system_clock::time_point;

class LocalTimeText {
 public:
  static constexpr const char* PATTERN = "yyyy/MM/dd HH:mm:ss";

  // Whole seconds of local time; the fraction is dropped.
  static std::string Format(LocalTimePoint time);
  // Exactly the pattern and a real date and time of the day; none otherwise.
  static std::optional<LocalTimePoint> Parse(const std::string& text);
};

}  // namespace ZEB
