#include "src/play/levelend/GameClearScreen.h"

#include <algorithm>

#include "engine/core/CsFormat.h"
#include "engine/core/Resources.h"
#include "src/play/level/Config.h"
#include "src/play/level/LevelManager.h"
#include "src/play/levelend/ClearTimer.h"
#include "src/play/levelend/EndLinks.h"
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

int GameClearScreen::PrizePercent(int level) { return ((level - 1) % 5) * 20 + 20; }

void GameClearScreen::Show() {
  if (ClearTimer* timer = ClearTimer::Ins()) {
    if (newRecord) newRecord->gameObject().SetActive(true);
    if (score) score->SetText(engine::CsFormat::Format("{0:F2} sec", timer->lapseTime));
  }
  if (screen) screen->SetActive(true);
  StartRoutine(ErPrize());
}

engine::Routine GameClearScreen::ErPrize() {
  co_await engine::WaitSeconds(3.f);
  EndLinks::CountEventAndRequestRating();
  EndLinks::ShowPrizeGauge(PrizePercent(LevelManager::CurrentLevel));
  co_await engine::WaitSeconds(3.f);
  if (button) button->SetActive(true);
  CheckUnlockSkin();
}

void GameClearScreen::CheckUnlockSkin() {
  const Data& data = Config();
  const int count = static_cast<int>(data.modelParams.size());
  for (int i = 1; i < count; ++i) {
    if (UnlockLevelOf(data.modelParams[static_cast<std::size_t>(i)]) != LevelManager::CurrentLevel) continue;
    if (EndLinks::IsSkinUnlocked(i)) continue;
    EndLinks::OfferSkin(i);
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
