#pragma once
// The level end's calls into the menus, the ads, the records and the platform services: the
// sound effects, the interstitial, the prize gauge, the new-skin offer, the play counters, the
// cleared levels, the skin records and the app-rating prompt. They are gathered here so that the
// play reads as the game's rules and this one file knows where those parts live. A player or
// screen that the scene does not hold makes its call do nothing.
//
// The menus and the records sit above the play: they are reached through handlers that the
// scene builders fill in (src/scenes/GameLinks.cpp). A handler left empty does nothing.
#include <functional>

#include <glm/vec3.hpp>

#include "src/play/RetryMode.h"

namespace ZEB {

class EndLinks {
 public:
  // The custom event that a cleared level counts towards the app-rating prompt.
  static constexpr const char* RATING_EVENT = "LevelClear";

  struct Handlers {
    std::function<void()> playFailureSound;           // SEHandler.Ins.PlayFailureSound()
    std::function<void(glm::vec3)> playCatGoalVoice;  // SEHandler.Ins.PlayCatGoalVoice(ScreenPan(at))
    std::function<void()> showInterstitialVideo;      // IronSourceAds.Ins.ShowInterstitialVideo()
    std::function<void(int, int)> showPrizeGauge;     // ClearPrizeseUI.Ins.Show(from, percent)
    std::function<void(int)> offerSkin;               // NewSkinGetUI.Ins.Activate(skin)
    std::function<void(RetryMode)> setRetryMode;      // StSaveData.SetRetryMode(mode)
    std::function<void(int)> levelEnds;               // StSaveData.OnLevelEnd(level)
    std::function<void(int)> addClearLevel;           // SaveData.Ins: LoadData(), AddClearLevel(level)
    std::function<void(int)> addAllStarLevel;         // SaveData.Ins: AddAllStarLevel(level)
    std::function<bool(int)> isSkinUnlocked;          // SkinSaveData.Ins.UnlockedSkinNumList holds skin
    std::function<void()> requestRating;              // RatingPrompt: CountEvent, RequestReview
  };
  static Handlers& handlers();

  static void PlayFailureSound();
  // From where the kitten is.
  static void PlayCatGoalVoice(const glm::vec3& at);
  // The interstitial between levels; its answer is not used.
  static void ShowInterstitialVideo();
  static void ShowPrizeGauge(int from, int percent);
  static void OfferSkin(int skin);
  // The play counters: why the level is loaded again; a cleared level is left for the next.
  static void SetRetryMode(RetryMode mode);
  static void LevelEnds(int level);
  // The cleared levels gain `level`.
  static void AddClearLevel(int level);
  // The levels cleared with every star taken gain `level`.
  static void AddAllStarLevel(int level);
  // Whether the skin records hold `skin` as unlocked (no records: no).
  static bool IsSkinUnlocked(int skin);
  // The app-rating prompt: count one custom event, then ask for the prompt (the prompt's own
  // rules decide whether it shows).
  static void CountEventAndRequestRating();
};

}  // namespace ZEB
