#pragma once
// Help for a player stuck on a level. From the second failure of a level, and once a level never
// cleared has been played for a minute, a hint button shows a drag of the level's solution with
// the ghost hand: the first drag, then on a level of two drags the second one with its wait.
// Each hint comes after a rewarded video (at once when none can show); a hint seen once on the
// level shows again without one, and a retry that comes before the hand is done shows it again on
// the new attempt. From the fifth failure a skip button moves on to the next level and the stage
// select keeps the skipped one open. A level without a replay has its drags searched for in the
// background from its start; the button waits with a spinner until they are found, and says so
// when none are. Failures, time and hints count per level within a run of the game.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "src/framework/Singleton.h"
#include "src/play/hint/HintHand.h"
#include "src/play/hint/HintStroke.h"

namespace ZEB {

class LevelHelp : public SingletonComponent<LevelHelp> {
 public:
  static constexpr int HINT_FROM_FAILURE = 2;
  static constexpr int SKIP_FROM_FAILURE = 5;
  static constexpr float HINT_AFTER_SECONDS = 60;

  engine::Ref<engine::GameObject> hintButton;
  engine::Ref<engine::GameObject> spinner;  // on the hint button while its drag is being searched for
  engine::Ref<engine::GameObject> skipButton;
  engine::Ref<engine::ui::Text> caption;  // the hint button's: "Hint", or that none was found
  engine::Ref<HintHand> hand;

  // Finds the drags a hint shows, in the world (from the level's solution replay); asked once,
  // when the hint is first offered. Empty when the level has none.
  std::function<std::vector<HintStroke>()> findStrokes;
  void SetStrokes(std::vector<HintStroke> strokes);
  const std::vector<HintStroke>& strokes() const { return strokes_; }
  // A search for the drags is under way: the button waits with its spinner.
  void SetSearching(bool searching);
  // The search behind a level without a replay, asked once a frame while it lasts: nothing
  // while it goes on, then the drags it found (none: the button says no hint was found). With
  // `wait` it answers only at its end: a headless run waits for it as the hint is first wanted,
  // so that such a run plays alike every time.
  std::function<std::optional<std::vector<HintStroke>>(bool wait)> pollSearch;
  // The search ended without a drag to show.
  bool NoHintFound() const { return noneFound_; }

  // The hint's moment has come: the failures or the minute; the button shows once there is a
  // drag to show or one is being searched for.
  bool HintWanted() const;
  bool HintOffered() const;
  bool SkipOffered() const;
  // The drag the next hint shows (0: the first).
  int NextHint() const;
  // The wait a drag's clock shows: from the first drag's press to its own.
  float WaitBefore(int drag) const;

  void OnClickHint();
  void OnClickSkip();
  // The hint's rewarded video was watched to the end, or could not show at all.
  void OnHintVideoDone();
  // It closed: watched or not, a later press may ask again.
  void OnHintVideoClosed();

  // The level being played in this run: its failures and seconds played so far.
  static int Failures();
  static float SecondsPlayed();

  void Start() override;
  void Update() override;

 protected:
  void OnCreate() override;

 private:
  void ShowHint(int drag);
  void ShowHand(int drag);
  void Refresh();
  void PollSearch(bool wait);

  std::vector<HintStroke> strokes_;
  bool searching_ = false;
  bool noneFound_ = false;
  bool looked_ = false;  // findStrokes was asked
  bool failureCounted_ = false;
  bool everCleared_ = false;  // as the level started
};

}  // namespace ZEB
