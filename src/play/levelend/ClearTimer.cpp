#include "src/play/levelend/ClearTimer.h"

#include <cmath>
#include <fmt/format.h>

#include "engine/core/Time.h"

namespace ZEB {

long long ClearTimer::Hundredths(float seconds) {
  // A hundredth of slack: a time summed from frame steps in floats ends a hair below a whole
  // hundredth (9.2 as 9.1999998) and still shows that hundredth.
  return static_cast<long long>(std::floor(static_cast<double>(seconds) * 100.0 + 0.01));
}

std::string ClearTimer::FormatSeconds(float seconds) {
  const long long hundredths = Hundredths(seconds);
  return fmt::format("{}.{:02}", hundredths / 100, hundredths % 100);
}

std::string ClearTimer::FormatLapse(float seconds, bool stopped) {
  // A time span's "mm\:ss\:ff": minutes without the hours, seconds, hundredths truncated.
  const long long hundredths = Hundredths(seconds);
  const long long total = hundredths / 100;
  const int ff = static_cast<int>(hundredths % 100);
  const int ss = static_cast<int>(total % 60);
  const int mm = static_cast<int>((total / 60) % 60);
  const char* color = stopped ? "yellow" : "white";
  if (hundredths < 0) return fmt::format("<color={}>{:02}:{:02}:{:02}</color>", color, mm, ss, ff);
  // Written out by hand: the label changes every frame, and a general formatter costs as much
  // as a fiftieth of a level's simulation.
  std::string text = "<color=";
  text += color;
  text += ">00:00:00</color>";
  char* digits = text.data() + text.find('>') + 1;
  for (const int part : {mm, ss, ff}) {
    digits[0] = static_cast<char>('0' + part / 10);
    digits[1] = static_cast<char>('0' + part % 10);
    digits += 3;
  }
  return text;
}

void ClearTimer::Refresh() {
  if (display) display->SetText(FormatLapse(lapseTime, isStop));
}

void ClearTimer::StartClock() {
  isStop = false;
  Refresh();
}

void ClearTimer::StopClock() {
  isStop = true;
  Refresh();
}

void ClearTimer::Update() {
  if (isStop) return;
  lapseTime += engine::Time::deltaTime();
  Refresh();
}

}  // namespace ZEB
