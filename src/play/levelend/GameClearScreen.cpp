/*
 * Runs what follows a cleared level. Show fills in the time and badge, opens the screen and starts
 * ErPrize, a routine that after a wait asks for the rating and moves the prize gauge, then after a
 * second wait shows the button and offers a skin. Gauge and offer both rest on ReadPrizes, which
 * pairs each skin's unlock level with whether it is still to be won.
 */
#include "src/play/levelend/GameClearScreen.h"

#include <algorithm>

#include "engine/core/CsFormat.h"
#include "engine/core/Resources.h"
#include "src/play/EndLinks.h"
#include "src/play/level/Config.h"
#include "src/play/level/LevelManager.h"
#include "src/play/levelend/ClearTimer.h"
#include "src/play/levelend/NextSceneLoadHandler.h"
#include "src/play/skin/ModelParams.h"

namespace ZEB {
namespace {

// The unlock level of skin i, read from its template (built inactive, so that nothing of it
// wakes, and dropped at once); -1 when the template has no ModelParams.
int UnlockLevelOf(const std::string& skinTemplate) {
  engine::GameObject* shelf = engine::CreateGameObject("SkinTemplateShelf");
  shelf->SetActive(false);
  engine::GameObject* copy = engine::Templates::Instantiate(skinTemplate, &shelf->transform());
  const ModelParams* params = copy ? copy->GetComponentInChildren<ModelParams>(true) : nullptr;
  const int level = params ? params->unlockLevel : -1;
  engine::Destroy(shelf);
  return level;
}

}  // namespace

GameClearScreen::PrizeStep GameClearScreen::PrizeStepAt(int level, const std::vector<int>& prizeLevels,
                                                        const std::vector<int>& pendingLevels) {
  int next = -1;
  // Finds the nearest prize at or past this level. The -1 entries of unlocked skins drop out for
  // any level from 0 up.
  for (int l : pendingLevels)
    if (l >= level && (next < 0 || l < next)) next = l;
  if (next < 0) {
    // Every prize is won: the gauge counts runs of five levels (20, 40, ... 100, 20 again).
    const int from = std::max(0, (level - 1) % 5 * 20);
    // Level 7 gives (7 - 1) % 5 * 20 = 20, so the gauge goes from 20 to 40; level 5 fills it, from
    // 80 to 100.
    return PrizeStep{from, from + 20};
  }
  int previous = 0;
  for (int l : prizeLevels)
    if (l < level) previous = std::max(previous, l);
  // For levels from 1 up, previous < level <= next keeps the span above zero. With prizes at 5 and
  // 15, clearing level 8 moves the gauge from 100 * 2 / 10 = 20 to 100 * 3 / 10 = 30.
  const int span = next - previous;
  return PrizeStep{100 * (level - 1 - previous) / span, 100 * (level - previous) / span};
}

void GameClearScreen::Show(bool allStars) {
  if (ClearTimer* timer = ClearTimer::Ins()) {
    if (newRecord) newRecord->gameObject().SetActive(true);
    if (score) score->SetText(ClearTimer::FormatSeconds(timer->lapseTime) + " sec");
  }
  if (starBadge) starBadge->SetActive(allStars);
  if (screen) screen->SetActive(true);
  StartRoutine(ErPrize());
}

engine::Routine GameClearScreen::ErPrize() {
  co_await engine::WaitSeconds(3.f);
  EndLinks::CountEventAndRequestRating();
  const Prizes prizes = ReadPrizes();
  const PrizeStep step = PrizeStepAt(LevelManager::CurrentLevel, prizes.levels, prizes.pendingLevels);
  EndLinks::ShowPrizeGauge(step.from, step.to);
  co_await engine::WaitSeconds(3.f);
  if (button) button->SetActive(true);
  CheckUnlockSkin();
}

GameClearScreen::Prizes GameClearScreen::ReadPrizes() {
  const Data& data = Config();
  Prizes prizes;
  // Skin 0 is left out, so entry k of both lists belongs to skin k + 1; CheckUnlockSkin adds the 1
  // back.
  for (std::size_t i = 1; i < data.modelParams.size(); ++i) {
    const int level = UnlockLevelOf(data.modelParams[i]);
    prizes.levels.push_back(level);
    const bool unlocked = EndLinks::IsSkinUnlocked(static_cast<int>(i));
    prizes.pendingLevels.push_back(unlocked ? -1 : level);
  }
  return prizes;
}

void GameClearScreen::CheckUnlockSkin() {
  const Prizes prizes = ReadPrizes();
  for (std::size_t i = 0; i < prizes.pendingLevels.size(); ++i) {
    if (prizes.pendingLevels[i] != LevelManager::CurrentLevel) continue;
    EndLinks::OfferSkin(static_cast<int>(i) + 1);
    // One offer per clear, even when several skins share this unlock level.
    return;
  }
}

void GameClearScreen::RetryLevel() {
  if (nextSceneLoadHandler) nextSceneLoadHandler->BeginRetry(false);
}

void GameClearScreen::GotoNextLevel() {
  if (nextSceneLoadHandler) nextSceneLoadHandler->BeginNextLevel();
}

}  // namespace ZEB
