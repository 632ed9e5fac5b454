#pragma once
// The prize gauge of a clear: it fills towards the next skin, ticking higher and higher at each
// step of TICK_PERCENT it passes.
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/framework/Singleton.h"

namespace ZEB {

class ClearPrizeseUI : public SingletonComponent<ClearPrizeseUI> {
 public:
  static constexpr float TICK_PERCENT = 5;
  static constexpr float TICK_LOWEST_PITCH = 1.0f;   // at 0 %
  static constexpr float TICK_HIGHEST_PITCH = 1.6f;  // at 100 %

  engine::Ref<engine::GameObject> screenView;
  engine::Ref<engine::GameObject> uiView;
  engine::Ref<engine::ui::Image> bg;
  engine::Ref<engine::ui::Text> text;
  engine::Ref<engine::ui::Image> gaugeImage;
  engine::Ref<engine::GameObject> effect;  // a burst of sparkles, played at the end
  // Says that a declined skin waits in the skin menu: shown the first time one is declined.
  engine::Ref<engine::GameObject> laterNote;
  static constexpr const char* LATER_NOTE_SHOWN_KEY = "skin_kept_for_later_shown";
  float targetPer = 0;
  float startPer = 0;
  engine::Color initC{0, 0, 0, 0};
  engine::Color targetC{0, 0, 0, 0.6f};

  // Fills the gauge from `from` up to p percent.
  void Show(float from, float p);
  void Hide();
  // A new skin was declined: the note shows, once for good.
  void TellSkinKeptForLater();
  // The value the gauge shows at t (0..1) of its fill from `from` to p.
  static float ValueAt(float from, float p, float t) { return from + t * (p - from); }

 protected:
  void OnCreate() override {}

 private:
  engine::Routine ErShow();
  static int TickOf(float percent) { return static_cast<int>(percent / TICK_PERCENT); }
  void PlayTick(float value);
  void PlayEffect();
};

}  // namespace ZEB
