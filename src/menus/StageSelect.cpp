#include "src/menus/StageSelect.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "src/play/level/Config.h"
#include "src/play/levelend/GameEndObserver.h"
#include "src/play/levelend/NextSceneLoadHandler.h"
#include "src/records/SaveData.h"

namespace ZEB {

void StageButtonUI::Initialize(int colorSeq, bool cleard, bool locked) {
  isLocked = locked;
  seq = colorSeq;
  const Data& data = Config();
  if (cleard && colorSeq >= 0 && colorSeq < static_cast<int>(data.stageParamsList.size())) {
    const StageParams& stage = data.stageParamsList[static_cast<std::size_t>(colorSeq)];
    if (stageImage) {
      stageImage->SetSprite(stage.image);
      stageImage->SetColor(engine::Color(1, 1, 1, 1));
    }
    if (stageText) stageText->SetText(stage.name);
  }
  if (locked && lockView) lockView->SetActive(true);
}

void StageButtonUI::HideIcon() {
  if (iconView) iconView->SetActive(false);
}

void StageButtonUI::OnClickIcon() {
  if (isLocked) return;
  NextSceneLoadHandler* handler = nullptr;
  if (GameEndObserver* observer = GameEndObserver::Ins()) handler = observer->nextSceneLoadHandler.get();
  if (!handler) handler = engine::FindObjectOfType<NextSceneLoadHandler>();
  if (!handler) {
    engine::Log::Error("StageButtonUI: no scene-load handler in this scene; stage " + std::to_string(seq + 1) +
                       " cannot start");
    return;
  }
  handler->BeginTargetLevel(seq);
}

void StageButtonList::CreateStageButton(int n) {
  list.assign(static_cast<std::size_t>(std::max(n, 0)), {});
  for (int i = 0; i < n; ++i) {
    engine::GameObject* copy = pfStageButton ? pfStageButton(&transform()) : nullptr;
    StageButtonUI* button = copy ? copy->GetComponent<StageButtonUI>() : nullptr;
    if (!button) {
      engine::Log::Error("StageButtonList: the stage button template makes no stage button");
      return;
    }
    list[static_cast<std::size_t>(i)] = button;
  }
  for (int i = 0; i < FillerCount(n); ++i) {
    engine::GameObject* filler = engine::CreateGameObject(FILLER_NAME, &gameObject());
    engine::ui::EnsureRectTransform(*filler);
  }
  if (pfComingSoon) pfComingSoon(&transform());
}

void StageButtonList::AddChildren() {
  list.clear();
  for (StageButtonUI* b : gameObject().GetComponentsInChildren<StageButtonUI>()) list.emplace_back(b);
}

void StageSelectUI::Start() {
  std::vector<int> cleared;
  if (SaveData* save = SaveData::Ins()) {
    save->LoadData();
    cleared = save->ClearStageList();
  }
  const int stageNum = static_cast<int>(Config().stageParamsList.size());
  int maxClearStage = 0;
  if (!cleared.empty()) {
    std::sort(cleared.begin(), cleared.end(), std::greater<int>());
    maxClearStage = cleared.front() + 1;
  }
  StageButtonList* buttons = StageButtonList::Ins();
  if (!buttons) return;
  buttons->CreateStageButton(stageNum);
  for (std::size_t i = 0; i < buttons->list.size(); ++i) {
    StageButtonUI* b = buttons->list[i].get();
    if (!b) continue;
    const int index = static_cast<int>(i);
    if (index < maxClearStage) {
      b->Initialize(index, true, false);
    } else if (index == maxClearStage) {
      b->isLocked = false;
      b->seq = index;
    } else {
      b->Initialize(index, false, true);
    }
  }
}

}  // namespace ZEB
