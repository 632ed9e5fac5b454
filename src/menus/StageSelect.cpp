/*
 * Builds the stage select's cards, gives each its state and starts the level of the card touched.
 * StageSelectUI::Start gathers the stages and the cleared, skipped and all-star ids, has
 * StageButtonList create the cards, then sets each one up by StateOf. Cards and seq count from 0
 * while level ids count from 1, so the code converts wherever the two meet. Touching a card and
 * going back both end in the scene-load handler's BeginTargetLevel, which is given the index from
 * 0.
 */
#include "src/menus/StageSelect.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "src/play/level/Config.h"
#include "src/play/level/LevelManager.h"
#include "src/play/level/LevelSource.h"
#include "src/play/levelend/GameEndObserver.h"
#include "src/play/levelend/NextSceneLoadHandler.h"
#include "src/records/SaveData.h"

namespace ZEB {
namespace {

// A long stage name shrinks until it fits on its card.
void FitName(engine::ui::Text& name) {
  // Each step takes 5% of the starting size, for at most ten steps: a size of 40 falls by 2 at a
  // time and stops at 20, even if the name is still too wide.
  const float width = name.rectTransform().rect().w;
  const float size = name.fontSize;
  for (int i = 0; i < 10 && name.preferredWidth() > width; ++i) name.fontSize -= size * 0.05f;
}

}  // namespace

// Only switches marks from the template's look to the wanted one and never back, so it expects a
// freshly made card. The stage's picture and title are used for a cleared card alone, which is why
// callers may leave the stage out for the others.
void StageButtonUI::Initialize(int colorSeq, bool cleard, bool locked, const StageEntry& stage) {
  isLocked = locked;
  isCleared = cleard;
  seq = colorSeq;
  if (numberText) numberText->SetText(std::to_string(colorSeq + 1));
  if (cleard) {
    if (stageImage && !stage.picture.empty()) {
      stageImage->SetSprite(stage.picture);
      stageImage->SetColor(engine::Color(1, 1, 1, 1));
    }
    if (stageText) {
      stageText->SetText(stage.title);
      FitName(*stageText);
    }
    if (unknownMark) unknownMark->SetActive(false);
    if (clearedMark) clearedMark->SetActive(true);
  }
  if (locked && lockView) lockView->SetActive(true);
}

void StageButtonUI::MarkNext(int colorSeq) {
  isLocked = false;
  isNext = true;
  seq = colorSeq;
  if (numberText) numberText->SetText(std::to_string(colorSeq + 1));
  if (nextHighlight) nextHighlight->SetActive(true);
}

void StageButtonUI::MarkAllStars() {
  if (starBadge) starBadge->SetActive(true);
}

void StageButtonUI::HideIcon() {
  if (iconView) iconView->SetActive(false);
}

// A locked card ignores the touch. The handler held by the game-end observer is preferred, and the
// scene is searched only when there is none.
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
  // Sized before any card is made, so list[i] stays the card of stage i; if the template fails,
  // the remaining places stay empty and StageSelectUI::Start skips them.
  list.assign(static_cast<std::size_t>(std::max(n, 0)), {});
  for (int i = 0; i < n; ++i) {
    // The header is made before the group's first card because sibling order decides the layout.
    // With 12 cards a group, cards 0, 12 and 24 bring the headers of groups 0, 1 and 2.
    if (pfGroupHeader && i % StageSelectUI::STAGES_PER_GROUP == 0)
      pfGroupHeader(&transform(), i / StageSelectUI::STAGES_PER_GROUP);
    engine::GameObject* copy = pfStageButton ? pfStageButton(&transform()) : nullptr;
    StageButtonUI* button = copy ? copy->GetComponent<StageButtonUI>() : nullptr;
    if (!button) {
      engine::Log::Error("StageButtonList: the stage button template makes no stage button");
      return;
    }
    list[static_cast<std::size_t>(i)] = button;
  }
  // Fillers carry neither a StageButtonUI nor a StageGridBand, so StageGrid passes over them.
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

// With levels 1 and 4 cleared and 2 skipped, the highest is 4: levels 1 and 4 are Cleared, 2 and 3
// Open, 5 Next and 6 Locked. With both lists empty the highest is 0, so level 1 is Next.
StageSelectUI::CardState StageSelectUI::StateOf(int index, const std::vector<int>& clearedLevelIds,
                                                const std::vector<int>& skippedLevelIds) {
  const int level = index + 1;
  // Tested first, so a level in both lists shows as cleared.
  if (std::count(clearedLevelIds.begin(), clearedLevelIds.end(), level) > 0) return CardState::Cleared;
  int highest = 0;
  for (const std::vector<int>* ids : {&clearedLevelIds, &skippedLevelIds})
    for (const int id : *ids) highest = std::max(highest, id);
  if (level == highest + 1) return CardState::Next;
  return level <= highest ? CardState::Open : CardState::Locked;
}

void StageSelectUI::Start() {
  const std::vector<StageEntry> stages = StageEntries();
  std::vector<int> cleared = ClearedStageIds(stages), skipped, allStars;
  // Skipped and all-star ids belong to the shipped levels; for levels from elsewhere both lists
  // stay empty.
  if (SaveData* save = SaveData::Ins(); save && LevelSource::IsShipped()) {
    skipped = save->SkippedStageList();
    allStars = save->AllStarStageList();
  }
  // Level ids count from 1 and cards from 0: card i shows level i + 1.
  std::sort(cleared.begin(), cleared.end(), std::greater<int>());
  const int stageNum = static_cast<int>(stages.size());
  StageButtonList* buttons = StageButtonList::Ins();
  if (!buttons) return;
  buttons->CreateStageButton(stageNum);
  StageButtonUI* next = nullptr;
  // The list has one place per stage, so stages[i] is in range for each card.
  for (std::size_t i = 0; i < buttons->list.size(); ++i) {
    StageButtonUI* b = buttons->list[i].get();
    if (!b) continue;
    const int index = static_cast<int>(i);
    switch (StateOf(index, cleared, skipped)) {
      case CardState::Cleared:
        b->Initialize(index, true, false, stages[i]);
        if (std::count(allStars.begin(), allStars.end(), index + 1) > 0) b->MarkAllStars();
        break;
      case CardState::Open: b->Initialize(index, false, false); break;
      case CardState::Next:
        b->MarkNext(index);
        next = b;
        break;
      case CardState::Locked: b->Initialize(index, false, true); break;
    }
  }
  // Called after the loop, when each card has its state. Once the last stage is cleared or skipped
  // no card is Next, and nothing is called.
  if (next && onNextCard) onNextCard(*next);
}

void StageSelectUI::Update() {
  if (engine::Input::GetKeyDown(engine::Key::Escape)) BackToPlay();
}

void StageSelectUI::BackToPlay() {
  NextSceneLoadHandler* handler = engine::FindObjectOfType<NextSceneLoadHandler>();
  if (!handler) return;
  const engine::SequencePtr& running = NextSceneLoadHandler::seq;
  if (running && running->IsActive() && running->IsPlaying()) return;  // already on its way
  int level = LevelManager::CurrentLevel;
  if (level < 1) {
    // No level played in this run: the stage to play next.
    level = 1;
    if (StageButtonList* buttons = StageButtonList::Ins())
      for (const auto& b : buttons->list)
        if (b && b->isNext) level = b->seq + 1;
  }
  // BeginTargetLevel takes the index from 0, so level 3 is passed as 2. If no level was played and
  // no card is marked next, level 1 is passed as 0.
  handler->BeginTargetLevel(level - 1);
}

}  // namespace ZEB
