#pragma once
// The level end's calls into the menus, the ads and the platform services: the sound effects,
// the interstitial, the prize gauge, the new-skin offer and the app-rating prompt. They are
// gathered here so that the play reads as the game's rules and this one file knows where those
// parts live. A player or screen that the scene does not hold makes its call do nothing.

namespace ZEB {

class EndLinks {
 public:
  // The custom event that a cleared level counts towards the app-rating prompt.
  static constexpr const char* RATING_EVENT = "LevelClear";

  // SEHandler.Ins.PlayFailureSound() / PlayCatGoalVoice().
  static void PlayFailureSound();
  static void PlayCatGoalVoice();
  // IronSourceAds.Ins.ShowInterstitialVideo(); its answer is not used.
  static void ShowInterstitialVideo();
  // ClearPrizeseUI.Ins.Show(from, percent).
  static void ShowPrizeGauge(int from, int percent);
  // NewSkinGetUI.Ins.Activate(skin).
  static void OfferSkin(int skin);
  // The app-rating prompt: count one custom event, then ask for the prompt (the prompt's own
  // rules decide whether it shows).
  static void CountEventAndRequestRating();
};

}  // namespace ZEB
