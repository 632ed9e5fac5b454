#pragma once
// The clear time: stopped at creation, running from the first drag, stopped at the clear. The
// label shows minutes, seconds and hundredths, yellow while stopped and white while running.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "src/framework/Singleton.h"

namespace ZEB {

class ClearTimer : public SingletonComponent<ClearTimer> {
 public:
  engine::Ref<engine::ui::Text> display;
  bool isStop = true;
  float lapseTime = 0;

  void StartClock();
  void StopClock();
  void Refresh();
  // "<color=yellow>mm:ss:ff</color>" (white while running).
  static std::string FormatLapse(float seconds, bool stopped);
  // "11.95": whole seconds and hundredths, truncated as the label shows them, so that the clear
  // screen's time and the timer agree.
  static std::string FormatSeconds(float seconds);
  static long long Hundredths(float seconds);

  void Update() override;

 protected:
  void OnCreate() override { Refresh(); }
};

}  // namespace ZEB
