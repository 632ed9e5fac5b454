#pragma once
// The level end's calls into the menus, the ads and the platform services: the sound effects,
// the interstitial, the prize gauge, the new-skin offer and the app-rating prompt. They are
// gathered here so that the play reads as the game's rules and this one file knows where those
// parts live. A part that is not in the build makes its call do nothing.
//
// Headers looked for: src/menus/SEHandler.h, src/records/IronSourceAds.h,
// src/menus/ClearPrizeseUI.h, src/menus/NewSkinGetUI.h. The app-rating prompt is handed in by
// whoever brings that service up (SetRatingPrompt).
#include <functional>

namespace ZEB {

class EndLinks {
 public:
  // SEHandler.Ins.PlayFailureSound() / PlayCatGoalVoice().
  static void PlayFailureSound();
  static void PlayCatGoalVoice();
  // IronSourceAds.Ins.ShowInterstitialVideo(); its answer is not used.
  static void ShowInterstitialVideo();
  // ClearPrizeseUI.Ins.Show(percent).
  static void ShowPrizeGauge(int percent);
  // NewSkinGetUI.Ins.Activate(skin).
  static void OfferSkin(int skin);
  // The app-rating prompt: count one custom event, then ask for the prompt.
  static void CountEventAndRequestRating();
  static void SetRatingPrompt(std::function<void()> countEventAndRequest);
};

}  // namespace ZEB
