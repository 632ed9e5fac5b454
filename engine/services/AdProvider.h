#pragma once
// The game's own ad mediation: the operations and events of an ad mediation SDK, served
// locally. An interstitial is a full-screen house ad with a countdown and a close control; a
// rewarded video is an overlay that plays for a few seconds and grants the reward only when
// watched to the end (closing it earlier gives nothing). Loads take `loadDelaySeconds` of
// real time and fill with probability `fillRate`, so "not ready" happens for real. Every event
// is raised from the frame loop (the main thread), in the SDK's order: opened before closed,
// rewarded before closed.
//
// Headless runs have nobody to press the close control: there the overlay closes by itself
// once it may be closed (autoClose), so replays and tests run on.
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Engine.h"
#include "engine/ui/EventData.h"
#include "engine/ui/UiEvent.h"

namespace engine {

struct AdPlacement {
  std::string placementName;
  std::string rewardName;
  int rewardAmount = 0;
};

struct AdError {
  int code = 0;
  std::string description;
};

// The SDK's event lists, in the order the SDK documents them.
struct AdEvents {
  // Rewarded video.
  ui::UiEvent<> onRewardedVideoAdOpenedEvent;
  ui::UiEvent<> onRewardedVideoAdClosedEvent;
  ui::UiEvent<bool> onRewardedVideoAvailabilityChangedEvent;
  ui::UiEvent<> onRewardedVideoAdStartedEvent;
  ui::UiEvent<> onRewardedVideoAdEndedEvent;
  ui::UiEvent<AdPlacement> onRewardedVideoAdRewardedEvent;
  ui::UiEvent<AdError> onRewardedVideoAdShowFailedEvent;
  ui::UiEvent<AdPlacement> onRewardedVideoAdClickedEvent;
  ui::UiEvent<std::string> onRewardedVideoAdOpenedDemandOnlyEvent;
  ui::UiEvent<std::string> onRewardedVideoAdClosedDemandOnlyEvent;
  ui::UiEvent<std::string> onRewardedVideoAdLoadedDemandOnlyEvent;
  ui::UiEvent<std::string> onRewardedVideoAdRewardedDemandOnlyEvent;
  ui::UiEvent<std::string, AdError> onRewardedVideoAdShowFailedDemandOnlyEvent;
  ui::UiEvent<std::string> onRewardedVideoAdClickedDemandOnlyEvent;
  ui::UiEvent<std::string, AdError> onRewardedVideoAdLoadFailedDemandOnlyEvent;
  // Offerwall.
  ui::UiEvent<> onOfferwallClosedEvent;
  ui::UiEvent<> onOfferwallOpenedEvent;
  ui::UiEvent<AdError> onOfferwallShowFailedEvent;
  ui::UiEvent<std::map<std::string, std::string>> onOfferwallAdCreditedEvent;
  ui::UiEvent<AdError> onGetOfferwallCreditsFailedEvent;
  ui::UiEvent<bool> onOfferwallAvailableEvent;
  // Interstitial.
  ui::UiEvent<> onInterstitialAdReadyEvent;
  ui::UiEvent<AdError> onInterstitialAdLoadFailedEvent;
  ui::UiEvent<> onInterstitialAdShowSucceededEvent;
  ui::UiEvent<AdError> onInterstitialAdShowFailedEvent;
  ui::UiEvent<> onInterstitialAdClickedEvent;
  ui::UiEvent<> onInterstitialAdOpenedEvent;
  ui::UiEvent<> onInterstitialAdClosedEvent;
  ui::UiEvent<std::string> onInterstitialAdReadyDemandOnlyEvent;
  ui::UiEvent<std::string, AdError> onInterstitialAdLoadFailedDemandOnlyEvent;
  ui::UiEvent<std::string, AdError> onInterstitialAdShowFailedDemandOnlyEvent;
  ui::UiEvent<std::string> onInterstitialAdClickedDemandOnlyEvent;
  ui::UiEvent<std::string> onInterstitialAdOpenedDemandOnlyEvent;
  ui::UiEvent<std::string> onInterstitialAdClosedDemandOnlyEvent;
  ui::UiEvent<> onInterstitialAdRewardedEvent;
  ui::UiEvent<std::string> onInterstitialAdRewardedDemandOnlyEvent;
  // Banner.
  ui::UiEvent<> onBannerAdLoadedEvent;
  ui::UiEvent<AdError> onBannerAdLoadFailedEvent;
  ui::UiEvent<> onBannerAdClickedEvent;
  ui::UiEvent<> onBannerAdScreenPresentedEvent;
  ui::UiEvent<> onBannerAdScreenDismissedEvent;
  ui::UiEvent<> onBannerAdLeftApplicationEvent;
};

class AdOverlay;

class AdProvider : public EngineSystem {
 public:
  struct Settings {
    float fillRate = 1.f;             // chance that a load fills
    float loadDelaySeconds = 1.f;     // real seconds a load takes
    float interstitialSeconds = 5.f;  // countdown before the close control appears
    float rewardedSeconds = 5.f;      // length of the rewarded video
    int rewardAmount = 1;
    std::string rewardName = "Skin";
    int overlaySortOrder = 32000;   // in front of every canvas of the game
    bool autoClose = false;         // close by itself when it may (set for headless runs)
    std::uint32_t seed = 20240501;  // the fill draws, so that runs repeat
  };
  // Error codes of the events.
  static constexpr int kNotInitialized = 510;
  static constexpr int kNoFill = 509;
  static constexpr int kNotReady = 520;
  static constexpr int kNotAvailable = 1023;

  static constexpr const char* REWARDED_VIDEO = "rewardedvideo";
  static constexpr const char* INTERSTITIAL = "interstitial";
  static constexpr const char* kSettingsAsset = "settings/ad-provider";

  // The running one (made on first use, its settings read from the settings asset when there
  // is one; headless runs close overlays by themselves).
  static AdProvider& Get();
  static AdEvents& events();

  AdProvider();
  const Settings& settings() const { return settings_; }
  void SetSettings(const Settings& settings);
  // Reads settings from JSON; false with the bad field named.
  static bool ReadSettings(const nlohmann::json& json, Settings& out, std::string& error);

  // SDK operations.
  void validateIntegration();
  void init(const std::string& appKey, const std::vector<std::string>& adUnits);
  // The SDK's own call, which the game's ad manager forwards; not the engine's OnApplicationPause.
  void onApplicationPause(bool isPaused);  // NOLINT(bugprone-virtual-near-miss)
  void loadInterstitial();
  bool isInterstitialReady() const { return interstitialReady_; }
  void showInterstitial();
  bool isRewardedVideoAvailable() const { return rewardedAvailable_; }
  void showRewardedVideo(const std::string& placementName);
  // The words a rewarded placement's overlay shows (translation terms of its title and text);
  // a placement without them shows the default reward's.
  void SetRewardedTerms(const std::string& placementName, std::string titleTerm, std::string textTerm);

  bool initialized() const { return initialized_; }
  bool isShowing() const;
  // The overlay's controls (and tests): close it, or touch the ad.
  void CloseOverlay();
  void ClickOverlay();

  int Order() const override { return -50; }
  void FrameUpdate() override;

  // What is on screen, for the overlay's drawing.
  enum class Showing { None, Interstitial, Rewarded };
  Showing showing() const { return showing_; }
  float shownSeconds() const { return shownSeconds_; }
  float closeAfterSeconds() const;
  bool canClose() const { return showing_ != Showing::None && shownSeconds_ >= closeAfterSeconds(); }

 private:
  struct Pending {
    double at;  // real time
    std::function<void()> action;
  };
  void After(double seconds, std::function<void()> action);
  void StartRewardedLoad();
  bool Fills();
  void Open(Showing what, std::string placement);
  void Finish();
  void SetRewardedAvailable(bool available);

  Settings settings_;
  std::mt19937 rng_;
  std::vector<Pending> pending_;
  bool initialized_ = false;
  bool hasInterstitialUnit_ = false, hasRewardedUnit_ = false;
  bool interstitialReady_ = false, interstitialLoading_ = false;
  bool rewardedAvailable_ = false, rewardedLoading_ = false;
  Showing showing_ = Showing::None;
  std::string placement_;
  float shownSeconds_ = 0;
  bool rewardGiven_ = false;
  Ref<AdOverlay> overlay_;
  std::map<std::string, std::pair<std::string, std::string>> rewardedTerms_;  // by placement
};

// The full-screen overlay of an ad being shown: kept across scene loads until it closes.
class AdOverlay : public Component {
 public:
  static AdOverlay* Create(AdProvider::Showing what, int sortOrder, const std::string& titleTerm,
                           const std::string& textTerm);
  void Refresh(const AdProvider& provider);
  void Update() override;

 private:
  Ref<Component> countdown_;  // the countdown text
  Ref<GameObject> close_;
  Ref<GameObject> progress_;
};

class AdOverlayControl : public Component, public ui::IPointerClickHandler {
 public:
  bool isClose = false;
  void OnPointerClick(ui::PointerEventData& eventData) override;
};

}  // namespace engine
