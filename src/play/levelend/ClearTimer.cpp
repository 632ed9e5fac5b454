#include "src/play/levelend/ClearTimer.h"

#include <fmt/format.h>
#include <cmath>
#include <string_view>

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

namespace {

// The label's two forms; the digits follow the first '>'. Written out by hand: the label
// changes every frame, and a general formatter costs as much as a fiftieth of a level's
// simulation.
constexpr std::string_view kRunningLapse = "<color=white>00:00:00</color>";
constexpr std::string_view kStoppedLapse = "<color=yellow>00:00:00</color>";

// Writes the label of a time of `hundredths` (not negative) into `out`, which holds the form
// of `stopped`; returns that form's length.
std::size_t WriteLapse(long long hundredths, bool stopped, char* out) {
  const std::string_view form = stopped ? kStoppedLapse : kRunningLapse;
  form.copy(out, form.size());
  const long long total = hundredths / 100;
  char* digits = out + form.find('>') + 1;
  for (const long long part : {(total / 60) % 60, total % 60, hundredths % 100}) {
    digits[0] = static_cast<char>('0' + part / 10);
    digits[1] = static_cast<char>('0' + part % 10);
    digits += 3;
  }
  return form.size();
}

}  // namespace

std::string ClearTimer::FormatLapse(float seconds, bool stopped) {
  // A time span's "mm\:ss\:ff": minutes without the hours, seconds, hundredths truncated.
  const long long hundredths = Hundredths(seconds);
  if (hundredths < 0) {
    const long long total = hundredths / 100;
    return fmt::format("<color={}>{:02}:{:02}:{:02}</color>", stopped ? "yellow" : "white",
                       static_cast<int>((total / 60) % 60), static_cast<int>(total % 60),
                       static_cast<int>(hundredths % 100));
  }
  std::string text(kStoppedLapse.size(), '\0');
  text.resize(WriteLapse(hundredths, stopped, text.data()));
  return text;
}

void ClearTimer::Refresh() {
  if (!display) return;
  const long long hundredths = Hundredths(lapseTime);
  if (hundredths < 0) {
    display->SetText(FormatLapse(lapseTime, isStop));
    return;
  }
  char label[kStoppedLapse.size()];
  display->AssignText({label, WriteLapse(hundredths, isStop, label)});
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
