#pragma once
// The game's one link to the ad mediation service: interstitials between levels, paced by the
// skip counter of the play counters, and the rewarded video that unlocks a new skin. It also
// pauses the game's sound while an ad covers the game. Every SDK event is logged.
#include <string>
#include <utility>
#include <vector>

#include "engine/services/AdProvider.h"
#include "src/framework/Singleton.h"

namespace ZEB {

class IronSourceAds : public SingletonComponent<IronSourceAds> {
 public:
  // The rewarded placement of a hint; every other placement earns the offered skin.
  static constexpr const char* HINT_PLACEMENT = "HintAD";
  // The rewarded placement of a locked skin tapped in the skin menu.
  static constexpr const char* SKIN_MENU_PLACEMENT = "SkinMenuAD";

  bool isShowInterstitial = false;
  std::string appKey;

  // The interstitial's pacing when the player moves on to the next level: true when one was
  // asked for.
  bool ShowInterstitialVideo();
  void ShowRewardVideo(const std::string& rewardInstanceID, int rewardType);
  // A rewarded video is loaded and can show now.
  static bool IsRewardedVideoAvailable();

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool isPaused) override;

  // The handlers of the SDK events that do more than log them, or log their arguments in a shape
  // of their own; the events that only log are a table in Subscribe.
  void RewardedVideoAdClosedEvent();
  void RewardedVideoAvailabilityChangedEvent(bool canShowAd);
  void RewardedVideoAdRewardedEvent(const engine::AdPlacement& placement);
  void RewardedVideoAdShowFailedEvent(const engine::AdError& error);
  void RewardedVideoAdClickedEvent(const engine::AdPlacement& placement);
  void RewardedVideoAdShowFailedDemandOnlyEvent(const std::string& instanceId, const engine::AdError& error);
  void RewardedVideoAdLoadFailedDemandOnlyEvent(const std::string& instanceId, const engine::AdError& error);
  void OfferwallShowFailedEvent(const engine::AdError& error);
  void OfferwallAdCreditedEvent(const std::map<std::string, std::string>& credits);
  void GetOfferwallCreditsFailedEvent(const engine::AdError& error);
  void OfferwallAvailableEvent(bool available);
  void InterstitialAdLoadFailedEvent(const engine::AdError& error);
  void InterstitialAdShowFailedEvent(const engine::AdError& error);
  void InterstitialAdOpenedEvent();
  void InterstitialAdClosedEvent();
  void InterstitialAdLoadFailedDemandOnlyEvent(const std::string& instanceId, const engine::AdError& error);
  void InterstitialAdShowFailedDemandOnlyEvent(const std::string& instanceId, const engine::AdError& error);
  void BannerAdLoadFailedEvent(const engine::AdError& error);
  // On the class, not subscribed.
  void InterstitialAdRewardedEvent();
  void InterstitialAdRewardedDemandOnlyEvent(const std::string& instanceId);

 protected:
  void OnCreate() override;
  void OnTeardown() override;

 private:
  void Subscribe();
  std::string rewardedPlacement_;  // the placement last asked for
  std::vector<std::function<void()>> unsubscribe_;
};

}  // namespace ZEB
