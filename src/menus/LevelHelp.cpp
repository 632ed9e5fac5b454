/*
 * Decides when a struggling player is offered a hint or a skip, and carries out either. Update
 * adds failures and play time to a Progress record that outlives the scene, so retries of a level
 * add up, then polls the search and refreshes the buttons. Strokes come straight from findStrokes
 * or later through PollSearch and SetStrokes. A hint press shows its drag at once or parks it in
 * pendingHint until the reward video reports back through OnHintVideoDone or OnHintVideoClosed.
 */
#include "src/menus/LevelHelp.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/Localization.h"
#include "src/play/LevelEnd.h"
#include "src/play/input/InputController.h"
#include "src/play/level/LevelManager.h"
#include "src/play/level/LevelSource.h"
#include "src/play/levelend/GameEndObserver.h"
#include "src/play/levelend/NextSceneLoadHandler.h"
#include "src/records/IronSourceAds.h"
#include "src/records/SaveData.h"
#include "src/records/StSaveData.h"
#include "src/ui/ODButton.h"

namespace ZEB {
namespace {

// What the help knows of the level being played; a new level starts it afresh.
struct Progress {
  int level = -1;
  int failures = 0;
  float seconds = 0;
  int hintsShown = 0;    // presses that showed a hint
  int hintsEarned = 0;   // drags seen (0, 1 or 2): shown again without a video
  int pendingHint = -1;  // asked for, waiting for its video (which a retry under it outlives)
  int lastHint = -1;     // the drag shown last, and when (real seconds): a retry before its
  float lastHintAt = 0;  // rounds are over shows it again on the new attempt
};
Progress progress;
// Exists for its initializer, which registers the reset; the static record would otherwise carry
// over into the next run.
[[maybe_unused]] const bool kProgressResets = engine::Engine::AddRunStateReset([] { progress = Progress{}; });

// Asking for another level drops the old record: 3 failures on level 4 are gone once level 5 asks.
Progress& ProgressOf(int level) {
  if (progress.level != level) progress = Progress{.level = level};
  return progress;
}

bool EverCleared(int level) {
  SaveData* save = SaveData::Ins();
  if (!save) return false;
  save->LoadData();
  const std::vector<int>& cleared = save->ClearStageList();
  return std::find(cleared.begin(), cleared.end(), level) != cleared.end();
}

// Refresh runs every frame, so SetActive is called only on a real change.
void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}

}  // namespace

void LevelHelp::OnCreate() {}

void LevelHelp::Start() {
  // Must precede Refresh, as HintWanted reads it.
  everCleared_ = EverCleared(LevelManager::CurrentLevel);
  PollSearch(false);  // a retry finds the search done
  Refresh();
  const Progress& p = ProgressOf(LevelManager::CurrentLevel);
  if (p.lastHint < 0 || !hand) return;
  if (strokes_.empty() && findStrokes) strokes_ = findStrokes();
  if (p.lastHint >= static_cast<int>(strokes_.size())) return;
  const HintStroke& stroke = strokes_[static_cast<std::size_t>(p.lastHint)];
  const float wait = WaitBefore(p.lastHint);
  // If the hand's rounds total 6 seconds, a retry 4 seconds after the hint replays it, and one
  // after 7 does not.
  if (engine::Time::realtimeSinceStartup() - p.lastHintAt < HintHand::RoundSeconds(stroke, wait) * HintHand::ROUNDS)
    ShowHand(p.lastHint);
}

int LevelHelp::Failures() { return ProgressOf(LevelManager::CurrentLevel).failures; }

float LevelHelp::SecondsPlayed() { return ProgressOf(LevelManager::CurrentLevel).seconds; }

void LevelHelp::SetStrokes(std::vector<HintStroke> strokes) {
  strokes_ = std::move(strokes);
  // Cleared before Refresh, so a PollSearch(true) nested in that call returns at its first test.
  searching_ = false;
  noneFound_ = strokes_.empty();
  // A hint that cannot come: the button says so and greys out.
  if (caption) caption->SetText(engine::Localization::Translate(noneFound_ ? "ui/no_hint" : "ui/hint"));
  if (KW::ODButton* button = hintButton ? hintButton->GetComponent<KW::ODButton>() : nullptr)
    button->SetButtonInteractable(!noneFound_);
  Refresh();
}

void LevelHelp::PollSearch(bool wait) {
  if (!searching_ || !pollSearch) return;
  if (std::optional<std::vector<HintStroke>> found = pollSearch(wait)) SetStrokes(std::move(*found));
}

void LevelHelp::SetSearching(bool searching) {
  searching_ = searching;
  Refresh();
}

// Enough failures bring the hint on any level; time alone does so only on one not cleared before.
bool LevelHelp::HintWanted() const {
  if (LevelEnd::HasEnded()) return false;
  const Progress& p = ProgressOf(LevelManager::CurrentLevel);
  if (p.failures >= HINT_FROM_FAILURE) return true;
  return p.seconds >= HINT_AFTER_SECONDS && !everCleared_;
}

// Stays true with noneFound_, so the greyed button remains on screen to say there is no hint.
bool LevelHelp::HintOffered() const { return HintWanted() && (!strokes_.empty() || searching_ || noneFound_); }

bool LevelHelp::SkipOffered() const {
  return !LevelEnd::HasEnded() && ProgressOf(LevelManager::CurrentLevel).failures >= SKIP_FROM_FAILURE;
}

// Two strokes take turns: hintsShown 0, 1, 2, 3 gives drags 0, 1, 0, 1.
int LevelHelp::NextHint() const {
  if (strokes_.empty()) return 0;
  return ProgressOf(LevelManager::CurrentLevel).hintsShown % static_cast<int>(strokes_.size());
}

// Time between the first drag's press and this one's: presses at frames 30 and 90 give 60 frames'
// worth of seconds.
float LevelHelp::WaitBefore(int drag) const {
  if (drag <= 0 || drag >= static_cast<int>(strokes_.size())) return 0;
  return static_cast<float>(strokes_[static_cast<std::size_t>(drag)].PressFrame() - strokes_.front().PressFrame()) *
         kHintFrameSeconds;
}

void LevelHelp::OnClickHint() {
  Progress& p = ProgressOf(LevelManager::CurrentLevel);
  if (strokes_.empty() || p.pendingHint >= 0) return;  // still searching, or a video is on its way
  const int drag = NextHint();
  // Once both of two drags were seen, hintsEarned is 2, so the third press, drag 0, passes and
  // needs no video.
  if (drag < p.hintsEarned) {
    ShowHint(drag);
    return;
  }
  IronSourceAds* ads = IronSourceAds::Ins();
  if (!ads || !IronSourceAds::IsRewardedVideoAvailable()) {
    ShowHint(drag);
    return;
  }
  // Set before the video is asked for, so its callback finds the drag and further presses are
  // ignored meanwhile.
  p.pendingHint = drag;
  ads->ShowRewardVideo(IronSourceAds::HINT_PLACEMENT, 0);
}

void LevelHelp::OnHintVideoDone() {
  Progress& p = ProgressOf(LevelManager::CurrentLevel);
  const int drag = p.pendingHint;
  // With nothing pending, drag is -1 and ShowHint ignores it.
  p.pendingHint = -1;
  ShowHint(drag);
}

void LevelHelp::OnHintVideoClosed() { ProgressOf(LevelManager::CurrentLevel).pendingHint = -1; }

void LevelHelp::ShowHint(int drag) {
  if (drag < 0 || drag >= static_cast<int>(strokes_.size())) return;
  Progress& p = ProgressOf(LevelManager::CurrentLevel);
  ++p.hintsShown;
  // The maximum keeps a repeat of drag 0 from lowering 2 to 1.
  p.hintsEarned = std::max(p.hintsEarned, drag + 1);
  p.lastHint = drag;
  p.lastHintAt = engine::Time::realtimeSinceStartup();
  ShowHand(drag);
  if (LevelSource::Records() == LevelRecords::Shipped) StSaveData::OnHintShown();
}

void LevelHelp::ShowHand(int drag) {
  // One hand at a time: the tutorial's goes for the hint's.
  if (InputController* input = InputController::Ins(); input && input->tutorialHand)
    input->tutorialHand->SetActive(false);
  if (hand) hand->Show(strokes_[static_cast<std::size_t>(drag)], WaitBefore(drag));
}

void LevelHelp::OnClickSkip() {
  if (!SkipOffered()) return;
  NextSceneLoadHandler* handler = nullptr;
  if (GameEndObserver* observer = GameEndObserver::Ins()) handler = observer->nextSceneLoadHandler.get();
  // Checked before anything is recorded, so a skip that cannot happen is not saved as one.
  if (!handler) {
    engine::Log::Error("LevelHelp: no scene-load handler in this scene; the level cannot be skipped");
    return;
  }
  // Only the shipped levels' records keep skips (their ids are the shipped levels').
  if (LevelSource::Records() == LevelRecords::Shipped) {
    if (SaveData* save = SaveData::Ins()) {
      save->LoadData();
      save->AddSkippedLevel(LevelManager::CurrentLevel);
    }
    StSaveData::OnLevelSkipped();
  }
  if (hand) hand->Hide();
  SetShown(skipButton, false);
  handler->BeginNextLevel();
}

void LevelHelp::Update() {
  Progress& p = ProgressOf(LevelManager::CurrentLevel);
  // HasFailed can hold over many frames; the flag counts the failure once.
  if (LevelEnd::HasFailed() && !failureCounted_) {
    failureCounted_ = true;
    ++p.failures;
  }
  if (!LevelEnd::HasEnded()) p.seconds += engine::Time::deltaTime();
  PollSearch(false);
  Refresh();
}

void LevelHelp::Refresh() {
  if (HintWanted()) {
    // looked_ keeps this from asking again each frame when the first look found nothing.
    if (!looked_ && findStrokes && strokes_.empty()) strokes_ = findStrokes();
    looked_ = true;
    if (engine::Application::isHeadless()) PollSearch(true);
  }
  const bool hint = HintOffered();
  SetShown(hintButton, hint);
  SetShown(spinner, hint && searching_);
  SetShown(skipButton, SkipOffered());
}

}  // namespace ZEB
