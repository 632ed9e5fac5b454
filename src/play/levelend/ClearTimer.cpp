#include "src/play/levelend/ClearTimer.h"

#include <cmath>
#include <fmt/format.h>

#include "engine/core/Time.h"

namespace ZEB {

std::string ClearTimer::FormatLapse(float seconds, bool stopped) {
  // A time span's "mm\:ss\:ff": minutes without the hours, seconds, hundredths truncated.
  const long long hundredths = static_cast<long long>(std::floor(static_cast<double>(seconds) * 100.0 + 1e-6));
  const long long total = hundredths / 100;
  const int ff = static_cast<int>(hundredths % 100);
  const int ss = static_cast<int>(total % 60);
  const int mm = static_cast<int>((total / 60) % 60);
  return fmt::format("<color={}>{:02}:{:02}:{:02}</color>", stopped ? "yellow" : "white", mm, ss, ff);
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
