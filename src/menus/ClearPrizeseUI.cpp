/*
 * Runs the prize gauge as one coroutine. The backdrop fades in for about a second, the number and
 * bar climb for another, then the effect pops. Show must set startPer and targetPer before
 * starting it, since the routine reads them as it goes.
 */
#include "src/menus/ClearPrizeseUI.h"

#include <string>

#include "engine/audio/ClipLibrary.h"
#include "engine/core/Time.h"
#include "engine/store/PreferenceStore.h"
#include "engine/tween/Tweens.h"
#include "src/audio/AudioManager.h"
#include "src/menus/ViewToggles.h"

namespace ZEB {

void ClearPrizeseUI::Show(float from, float p) {
  startPer = from;
  targetPer = p;
  SetActive(screenView, true);
  StartRoutine(ErShow());
}

void ClearPrizeseUI::Hide() { SetActive(screenView, false); }

void ClearPrizeseUI::TellSkinKeptForLater() {
  // The flag is stored before the note shows, so later calls, in later runs too, return here.
  if (engine::PreferenceStore::GetInt(LATER_NOTE_SHOWN_KEY, 0) != 0) return;
  engine::PreferenceStore::SetInt(LATER_NOTE_SHOWN_KEY, 1);
  SetActive(laterNote, true);
}

engine::Routine ClearPrizeseUI::ErShow() {
  float t = 0;
  while (t < 1) {
    if (bg) bg->SetColor(engine::Color::Lerp(initC, targetC, t));
    co_await engine::NextFrame();
    t += engine::Time::deltaTime();
  }
  if (bg) bg->SetColor(targetC);
  t = 0;
  SetActive(uiView, true);
  // Starting at 12 % gives step 2, so the first tick comes at 15 %; a frame that crosses two steps
  // ticks once.
  int ticked = TickOf(startPer);
  while (t < 1) {
    const float value = ValueAt(startPer, targetPer, t);
    if (TickOf(value) > ticked) {
      ticked = TickOf(value);
      PlayTick(value);
    }
    if (text) text->SetText(std::to_string(static_cast<int>(value)) + " %");
    if (gaugeImage) gaugeImage->SetFillAmount(value / 100);
    co_await engine::NextFrame();
    t += engine::Time::deltaTime();
  }
  // The loop ends once t reaches 1 without drawing that value, so the exact target is set here.
  if (text) text->SetText(std::to_string(static_cast<int>(targetPer)) + " %");
  if (gaugeImage) gaugeImage->SetFillAmount(targetPer / 100);
  PlayEffect();
}

// At 50 % the pitch is 1.0 + 0.6 * 50 / 100 = 1.3.
void ClearPrizeseUI::PlayTick(float value) {
  if (KW::AudioManager* audio = KW::AudioManager::Ins())
    audio->Play(engine::clips::kGaugeTick, TICK_LOWEST_PITCH + (TICK_HIGHEST_PITCH - TICK_LOWEST_PITCH) * value / 100);
}

void ClearPrizeseUI::PlayEffect() {
  engine::GameObject* fx = effect.get();
  if (!fx) return;
  fx->SetActive(true);
  fx->transform().SetLocalScale({0.2f, 0.2f, 1});
  engine::Tweens::Scale(fx->transform(), 1.f, 0.4f)->SetEase(engine::Ease::OutBack);
}

}  // namespace ZEB
