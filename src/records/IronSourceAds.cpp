/*
 * Connects the ad service to the game: it shows interstitials and rewarded videos, passes the
 * outcome of rewarded ones to the menus through AdLinks and holds the sound paused while an ad is
 * up. OnEnable calls Subscribe, which stores one undo closure per listener, and OnTeardown runs
 * them all. ShowRewardVideo remembers the placement it asked for, because the closed and
 * show-failed events do not name one; the rewarded event does and is routed by its own. Update
 * combines isShowInterstitial, set by the interstitial opened and closed handlers, with the
 * provider's own showing state.
 */
#include "src/records/IronSourceAds.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/services/BuildSettings.h"
#include "src/framework/settings/KWGlobalSettings.h"
#include "src/records/AdLinks.h"
#include "src/records/StSaveData.h"
#include "src/records/UserEventReporter.h"

namespace ZEB {
namespace {

// The SDK's agent and event lists, under the names the handlers are written against.
engine::AdProvider& Agent() { return engine::AdProvider::Get(); }

const std::string P = "kovel-script: I got ";

std::string Bool(bool b) { return b ? "True" : "False"; }
// The shared tail of most failure logs: code 7 with the description "no fill" gives ", code :  7,
// description : no fill".
std::string Code(const engine::AdError& e) {
  return ", code :  " + std::to_string(e.code) + ", description : " + e.description;
}

}  // namespace

void IronSourceAds::OnCreate() {
  appKey = engine::BuildSettings::Get().adAppKey();
  Agent().validateIntegration();
  // Only rewarded videos and interstitials are asked for here, although Subscribe also listens for
  // banner and offerwall events. The hint's placement alone gets terms of its own.
  Agent().init(appKey, {engine::AdProvider::REWARDED_VIDEO, engine::AdProvider::INTERSTITIAL});
  Agent().SetRewardedTerms(HINT_PLACEMENT, "ad/hint_title", "ad/hint_text");
}

void IronSourceAds::OnTeardown() {
  // Handlers of a component that is gone would only act on the next scene's parts twice over.
  for (auto& off : unsubscribe_) off();
  // Emptying the list also lets a later OnEnable subscribe afresh, since that takes an empty list
  // to mean not subscribed.
  unsubscribe_.clear();
  // The sound goes on unless an ad still covers the game (the next level's component holds it).
  if (!Agent().isShowing()) AdLinks::PauseSound(false);
  // The base teardown comes last, once the listeners that reach this object are gone.
  SingletonComponent<IronSourceAds>::OnTeardown();
}

// The undo list doubles as the subscribed flag: enabling the component a second time finds it
// filled and adds nothing, so no event is handled or logged twice.
void IronSourceAds::OnEnable() {
  if (unsubscribe_.empty()) Subscribe();
}

// The one place where this class asks for an interstitial to be loaded; ShowInterstitialVideo only
// checks whether one is ready and does not start a load itself.
void IronSourceAds::Start() { Agent().loadInterstitial(); }

void IronSourceAds::Update() {
  // With debug keys enabled, Space flips the flag by hand, which pauses or resumes the sound
  // without any ad. The flag then holds until the next press or the next interstitial opened or
  // closed event.
  if (engine::Input::GetKeyDown(engine::Key::Space) && KW::KWGlobalSettings::DebugKeysEnabled())
    isShowInterstitial = !isShowInterstitial;
  // The game's sound pauses while an ad covers it, as the platforms pause an app under one.
  // Each frame, not on the opened and closed events: an interstitial opens in one level and
  // closes in the next, whose component did not hear it open.
  AdLinks::PauseSound(isShowInterstitial || Agent().isShowing());
}

void IronSourceAds::OnApplicationPause(bool isPaused) {
  engine::Log::Info("kovel-script: OnApplicationPause = " + Bool(isPaused));
  Agent().onApplicationPause(isPaused);
}

// Readiness is tested before the pacing, so a missing ad returns false without consulting
// ShouldWatchAd. Tracking and OnWatchedAd follow only when a show was requested, so neither kind
// of refusal is counted as a watched ad. True means that the show was asked for, not that the ad
// appeared: a failure to show arrives later through InterstitialAdShowFailedEvent, which only logs
// it.
bool IronSourceAds::ShowInterstitialVideo() {
  if (!Agent().isInterstitialReady()) {
    engine::Log::Info("kovel-script: IronSource.Agent.isInterstitialReady - False");
    return false;
  }
  if (!StSaveData::ShouldWatchAd()) return false;
  Agent().showInterstitial();
  UserEventReporter::TrackingShowInterstitialVideo();
  StSaveData::OnWatchedAd();
  return true;
}

void IronSourceAds::ShowRewardVideo(const std::string& rewardInstanceID, int /*rewardType*/) {
  // Stored before the agent is called, so that an event raised during the call itself would
  // already be routed by the new placement. A later request overwrites it, so just the latest one
  // is known.
  rewardedPlacement_ = rewardInstanceID;
  Agent().showRewardedVideo(rewardInstanceID);
}

bool IronSourceAds::IsRewardedVideoAvailable() { return Agent().isRewardedVideoAvailable(); }

// Adds a listener for each event in three groups: plain ones that log a fixed text, ones that log
// a text and an instance, and ones with a member function of their own. Whichever group a new
// event joins, its removal has to be pushed to unsubscribe_, or the listener outlives this
// component.
void IronSourceAds::Subscribe() {
  engine::AdEvents& e = engine::AdProvider::events();
  const engine::Ref<IronSourceAds> self(this);
  // Each handler runs on this component while it lives.
  auto on = [this, self](auto& event, auto method) {
    // The generic lambda accepts whatever arguments the event sends and passes them on to the
    // member function, so one helper serves handlers with no, one or two parameters. It captures
    // the Ref and not the bare pointer, and a component that is gone makes the call do nothing.
    const int id = event.AddListener([self, method](auto... args) {
      if (IronSourceAds* ads = self.get()) (ads->*method)(args...);
    });
    // The event is captured by reference and the id by value: the event has to exist until
    // OnTeardown, while the id, a local of this call, is copied.
    unsubscribe_.push_back([&event, id] { event.RemoveListener(id); });
  };
  // The events whose handler only logs that it came, in a table: the text of each, followed by
  // the instance for the demand-only ones.
  const std::pair<engine::ui::UiEvent<>*, std::string> logged[] = {
      {&e.onRewardedVideoAdOpenedEvent, P + "RewardedVideoAdOpenedEvent"},
      {&e.onRewardedVideoAdStartedEvent, P + "RewardedVideoAdStartedEvent"},
      {&e.onRewardedVideoAdEndedEvent, P + "RewardedVideoAdEndedEvent"},
      {&e.onInterstitialAdReadyEvent, P + "InterstitialAdReadyEvent"},
      {&e.onInterstitialAdShowSucceededEvent, P + "InterstitialAdShowSucceededEvent"},
      {&e.onInterstitialAdClickedEvent, P + "InterstitialAdClickedEvent"},
      {&e.onBannerAdLoadedEvent, P + "BannerAdLoadedEvent"},
      {&e.onBannerAdClickedEvent, P + "BannerAdClickedEvent"},
      {&e.onBannerAdScreenPresentedEvent, P + "BannerAdScreenPresentedEvent"},
      {&e.onBannerAdScreenDismissedEvent, P + "BannerAdScreenDismissedEvent"},
      {&e.onBannerAdLeftApplicationEvent, P + "BannerAdLeftApplicationEvent"},
      {&e.onOfferwallClosedEvent, "I got OfferwallClosedEvent"},
      {&e.onOfferwallOpenedEvent, "I got OfferwallOpenedEvent"},
  };
  for (const auto& entry : logged) {
    engine::ui::UiEvent<>* event = entry.first;
    // The text is copied into the listener because the table is a local array that ends with
    // Subscribe, long before the events arrive. The event pointer stays valid, as it points into
    // the provider's event list and not into the table.
    const int id = event->AddListener([self, text = entry.second] {
      if (self) engine::Log::Info(text);
    });
    unsubscribe_.push_back([event, id] { event->RemoveListener(id); });
  }
  const std::pair<engine::ui::UiEvent<std::string>*, std::string> loggedWithInstance[] = {
      {&e.onRewardedVideoAdOpenedDemandOnlyEvent, P + "RewardedVideoAdOpenedDemandOnlyEvent for instance: "},
      {&e.onRewardedVideoAdClosedDemandOnlyEvent, P + "RewardedVideoAdClosedDemandOnlyEvent for instance: "},
      {&e.onRewardedVideoAdLoadedDemandOnlyEvent, P + "RewardedVideoAdLoadedDemandOnlyEvent for instance: "},
      {&e.onRewardedVideoAdRewardedDemandOnlyEvent, P + "RewardedVideoAdRewardedDemandOnlyEvent for instance: "},
      {&e.onRewardedVideoAdClickedDemandOnlyEvent, P + "RewardedVideoAdClickedDemandOnlyEvent for instance: "},
      {&e.onInterstitialAdReadyDemandOnlyEvent, P + "InterstitialAdReadyDemandOnlyEvent for instance: "},
      {&e.onInterstitialAdClickedDemandOnlyEvent, P + "InterstitialAdClickedDemandOnlyEvent for instance: "},
      {&e.onInterstitialAdOpenedDemandOnlyEvent, P + "InterstitialAdOpenedDemandOnlyEvent for instance: "},
      {&e.onInterstitialAdClosedDemandOnlyEvent, P + "InterstitialAdClosedDemandOnlyEvent for instance: "},
  };
  for (const auto& entry : loggedWithInstance) {
    engine::ui::UiEvent<std::string>* event = entry.first;
    // The same scheme with one argument: an event for instance "7" logs the table's text with "7"
    // appended, which is why those texts end in "for instance: ".
    const int id = event->AddListener([self, text = entry.second](const std::string& instance) {
      if (self) engine::Log::Info(text + instance);
    });
    unsubscribe_.push_back([event, id] { event->RemoveListener(id); });
  }
  // From here on each event is paired with a handler whose parameters have to match what the event
  // sends; a mismatch fails to compile inside the helper's listener.
  on(e.onRewardedVideoAdClosedEvent, &IronSourceAds::RewardedVideoAdClosedEvent);
  on(e.onRewardedVideoAvailabilityChangedEvent, &IronSourceAds::RewardedVideoAvailabilityChangedEvent);
  on(e.onRewardedVideoAdRewardedEvent, &IronSourceAds::RewardedVideoAdRewardedEvent);
  on(e.onRewardedVideoAdShowFailedEvent, &IronSourceAds::RewardedVideoAdShowFailedEvent);
  on(e.onRewardedVideoAdClickedEvent, &IronSourceAds::RewardedVideoAdClickedEvent);
  on(e.onRewardedVideoAdShowFailedDemandOnlyEvent, &IronSourceAds::RewardedVideoAdShowFailedDemandOnlyEvent);
  on(e.onRewardedVideoAdLoadFailedDemandOnlyEvent, &IronSourceAds::RewardedVideoAdLoadFailedDemandOnlyEvent);
  on(e.onOfferwallShowFailedEvent, &IronSourceAds::OfferwallShowFailedEvent);
  on(e.onOfferwallAdCreditedEvent, &IronSourceAds::OfferwallAdCreditedEvent);
  on(e.onGetOfferwallCreditsFailedEvent, &IronSourceAds::GetOfferwallCreditsFailedEvent);
  on(e.onOfferwallAvailableEvent, &IronSourceAds::OfferwallAvailableEvent);
  on(e.onInterstitialAdLoadFailedEvent, &IronSourceAds::InterstitialAdLoadFailedEvent);
  on(e.onInterstitialAdShowFailedEvent, &IronSourceAds::InterstitialAdShowFailedEvent);
  on(e.onInterstitialAdOpenedEvent, &IronSourceAds::InterstitialAdOpenedEvent);
  on(e.onInterstitialAdClosedEvent, &IronSourceAds::InterstitialAdClosedEvent);
  on(e.onInterstitialAdLoadFailedDemandOnlyEvent, &IronSourceAds::InterstitialAdLoadFailedDemandOnlyEvent);
  on(e.onInterstitialAdShowFailedDemandOnlyEvent, &IronSourceAds::InterstitialAdShowFailedDemandOnlyEvent);
  on(e.onBannerAdLoadFailedEvent, &IronSourceAds::BannerAdLoadFailedEvent);
}

// ---- handlers ----

void IronSourceAds::RewardedVideoAdClosedEvent() {
  engine::Log::Info(P + "RewardedVideoAdClosedEvent");
  // This event names no placement, so the one last requested decides: after
  // ShowRewardVideo("HintAD", 0) the hint is told. The skin menu's placement is left out on
  // purpose of the branch, so closing its video calls no menu handler, and any other value, the
  // empty one included, goes to the new skin's handler.
  if (rewardedPlacement_ == HINT_PLACEMENT) {
    AdLinks::HintVideoClosed();
  } else if (rewardedPlacement_ != SKIN_MENU_PLACEMENT) {
    AdLinks::SkinVideoClosed();
  }
}
void IronSourceAds::RewardedVideoAvailabilityChangedEvent(bool canShowAd) {
  engine::Log::Info(P + "RewardedVideoAvailabilityChangedEvent, value = " + Bool(canShowAd));
}
void IronSourceAds::RewardedVideoAdRewardedEvent(const engine::AdPlacement& placement) {
  engine::Log::Info(P + "RewardedVideoAdRewardedEvent, amount = " + std::to_string(placement.rewardAmount) +
                    " name = " + placement.rewardName);
  // Routed by the placement in the event and not by rewardedPlacement_, so the reward goes to what
  // the service says was watched. A name that is neither of the two constants earns the offered
  // skin, so a new placement with another reward needs its own branch before the last one.
  if (placement.placementName == HINT_PLACEMENT) {
    AdLinks::HintRewarded();
  } else if (placement.placementName == SKIN_MENU_PLACEMENT) {
    AdLinks::SkinMenuRewarded();
  } else {
    AdLinks::SkinRewarded();
  }
}
void IronSourceAds::RewardedVideoAdShowFailedEvent(const engine::AdError& error) {
  engine::Log::Info(P + "RewardedVideoAdShowFailedEvent" + Code(error));
  // A failed hint video has a handler of its own, apart from the closed one, whereas a failed
  // new-skin video is reported just as a closed one is. For the skin menu's placement the failure
  // is only logged.
  if (rewardedPlacement_ == HINT_PLACEMENT) {
    AdLinks::HintVideoFailed();
  } else if (rewardedPlacement_ != SKIN_MENU_PLACEMENT) {
    AdLinks::SkinVideoClosed();
  }
}
void IronSourceAds::RewardedVideoAdClickedEvent(const engine::AdPlacement& placement) {
  engine::Log::Info(P + "RewardedVideoAdClickedEvent, name = " + placement.rewardName);
}
void IronSourceAds::RewardedVideoAdShowFailedDemandOnlyEvent(const std::string& id, const engine::AdError& error) {
  engine::Log::Info(P + "RewardedVideoAdShowFailedDemandOnlyEvent for instance: " + id + Code(error));
}
void IronSourceAds::RewardedVideoAdLoadFailedDemandOnlyEvent(const std::string& id, const engine::AdError& error) {
  engine::Log::Info(P + "RewardedVideoAdLoadFailedDemandOnlyEvent for instance: " + id + Code(error));
}
void IronSourceAds::OfferwallShowFailedEvent(const engine::AdError& error) {
  engine::Log::Info("I got OfferwallShowFailedEvent" + Code(error));
}
void IronSourceAds::OfferwallAdCreditedEvent(const std::map<std::string, std::string>& credits) {
  // The map is const, so operator[] cannot be used; find lets a missing key show as empty text in
  // the log.
  auto entry = [&](const char* key) {
    auto it = credits.find(key);
    return it == credits.end() ? std::string() : it->second;
  };
  engine::Log::Info("I got OfferwallAdCreditedEvent, current credits = " + entry("credits") +
                    " totalCredits = " + entry("totalCredits"));
}
void IronSourceAds::GetOfferwallCreditsFailedEvent(const engine::AdError& error) {
  engine::Log::Info("I got GetOfferwallCreditsFailedEvent" + Code(error));
}
void IronSourceAds::OfferwallAvailableEvent(bool available) {
  engine::Log::Info("I got OfferwallAvailableEvent, value = " + Bool(available));
}
void IronSourceAds::InterstitialAdLoadFailedEvent(const engine::AdError& error) {
  // Written out and not built with Code, because this text has "code: " where Code gives "code :
  // ".
  engine::Log::Info(P + "InterstitialAdLoadFailedEvent, code: " + std::to_string(error.code) +
                    ", description : " + error.description);
}
void IronSourceAds::InterstitialAdShowFailedEvent(const engine::AdError& error) {
  engine::Log::Info(P + "InterstitialAdShowFailedEvent" + Code(error));
}
void IronSourceAds::InterstitialAdOpenedEvent() {
  // Update turns this flag into a sound pause on its next run; the handler does not touch the
  // sound itself.
  isShowInterstitial = true;
  engine::Log::Info(P + "InterstitialAdOpenedEvent");
}
void IronSourceAds::InterstitialAdClosedEvent() {
  // Clearing the flag does not resume the sound by itself: Update still keeps it paused while the
  // provider reports an ad showing.
  isShowInterstitial = false;
  engine::Log::Info(P + "InterstitialAdClosedEvent");
}
void IronSourceAds::InterstitialAdLoadFailedDemandOnlyEvent(const std::string& id, const engine::AdError& error) {
  engine::Log::Info(P + "InterstitialAdLoadFailedDemandOnlyEvent for instance: " + id +
                    ", error code: " + std::to_string(error.code) + ",error description : " + error.description);
}
void IronSourceAds::InterstitialAdShowFailedDemandOnlyEvent(const std::string& id, const engine::AdError& error) {
  engine::Log::Info(P + "InterstitialAdShowFailedDemandOnlyEvent for instance: " + id +
                    ", error code :  " + std::to_string(error.code) + ",error description : " + error.description);
}
void IronSourceAds::BannerAdLoadFailedEvent(const engine::AdError& error) {
  engine::Log::Info(P + "BannerAdLoadFailedEvent, code: " + std::to_string(error.code) +
                    ", description : " + error.description);
}
void IronSourceAds::InterstitialAdRewardedEvent() {
  engine::Log::Info("kovel-script: I got InterstitialAdRewardedEvent");
}
void IronSourceAds::InterstitialAdRewardedDemandOnlyEvent(const std::string& id) {
  engine::Log::Info("kovel-script: I got InterstitialAdRewardedDemandOnlyEvent for instance: " + id);
}

}  // namespace ZEB
