#pragma once
// The stage select: one numbered card per stage of the configuration, the cleared stages with
// their picture, name and a cleared mark (and a star badge when every star was taken), the next
// one open and marked, the rest locked, and a coming-soon cell at the end. Touching an open card
// starts that level; the back control and Escape return to the level being played.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/framework/EnumValues.h"
#include "src/framework/Singleton.h"
#include "src/menus/StageList.h"
#include "src/ui/ODButton.h"

namespace ZEB {

class StageButtonUI : public KW::ODButton {
 public:
  engine::Ref<engine::ui::Image> stageImage;
  engine::Ref<engine::GameObject> iconView;
  engine::Ref<engine::ui::Text> stageText;
  engine::Ref<engine::GameObject> lockView;
  engine::Ref<engine::ui::Text> numberText;       // the level number, on every card
  engine::Ref<engine::GameObject> unknownMark;    // the "?" of a stage not cleared yet
  engine::Ref<engine::GameObject> clearedMark;    // shown on a cleared stage
  engine::Ref<engine::GameObject> starBadge;      // shown on a stage cleared with every star taken
  engine::Ref<engine::GameObject> nextHighlight;  // the frame around the stage to play next
  bool isLocked = false;
  bool isCleared = false;
  bool isNext = false;
  int seq = 0;

  // A cleared card shows `stage`'s picture and title.
  void Initialize(int colorSeq, bool cleard, bool isLocked, const StageEntry& stage = {});
  // The stage to play next: open, with the template's look and a highlight.
  void MarkNext(int colorSeq);
  // The stage was cleared with every star taken.
  void MarkAllStars();
  void HideIcon();
  // Bound to the button's click event by the stage button template.
  void OnClickIcon();
};

class StageButtonList : public SingletonComponent<StageButtonList> {
 public:
  static constexpr const char* FILLER_NAME = "empty_StageButtonList";

  std::vector<engine::Ref<StageButtonUI>> list;
  // Builders of the stage button and the coming-soon cell (the templates to copy).
  std::function<engine::GameObject*(engine::Transform* parent)> pfStageButton;
  std::function<engine::GameObject*(engine::Transform* parent)> pfComingSoon;
  // When set, a header made before the first card of each group (group from 0).
  std::function<engine::GameObject*(engine::Transform* parent, int group)> pfGroupHeader;

  // 1 filler when n is a multiple of 3, 3 when n mod 3 is 1, 2 when it is 2.
  static int FillerCount(int n) { return ((3 - n % 3) % 3) + 1; }
  void CreateStageButton(int n);
  void AddChildren();

 protected:
  void OnCreate() override {}
};

class StageSelectUI : public SingletonComponent<StageSelectUI> {
 public:
  enum class CardState { Cleared, Open, Next, Locked };
  // The state of card `index` (stage index from 0; level ids count from 1): a cleared level
  // looks cleared, the level after the highest cleared or skipped one is next, a level passed
  // over before it (skipped, or left behind) stays open, the rest are locked.
  static CardState StateOf(int index, const std::vector<int>& clearedLevelIds,
                           const std::vector<int>& skippedLevelIds = {});

  // Cards per group (a world of the stage select); a multiple of every column count the grid
  // takes, so that each group fills whole rows and a group's picture or title can go between rows.
  static constexpr int STAGES_PER_GROUP = 12;

  // Called once the cards exist: brings the next stage into view.
  std::function<void(StageButtonUI& next)> onNextCard;

  void Start() override;
  void Update() override;
  // Back to the level being played (the next stage when none was played yet).
  void BackToPlay();

 protected:
  void OnCreate() override {}
};

}  // namespace ZEB

template <>
struct KW::EnumValues<ZEB::StageSelectUI::CardState> {
  using C = ZEB::StageSelectUI::CardState;
  static constexpr std::array<C, 4> values{C::Cleared, C::Open, C::Next, C::Locked};
};
