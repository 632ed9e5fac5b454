// The local ad provider: readiness after a load, fill rate, the order of events, the reward
// only when the video is watched to its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/services/AdProvider.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::AdProvider;

// Records the provider's events as short names in seen, in order of arrival, so a test can compare
// a whole sequence at once. Time moves only through Frames, at 30 frames a second: Frames(40) is
// about 1.3 s, enough for the 1 s load set by Provider.
class AdProviderTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto& e = AdProvider::events();
    Watch(e.onInterstitialAdReadyEvent, "ready");
    Watch(e.onInterstitialAdOpenedEvent, "opened");
    Watch(e.onInterstitialAdShowSucceededEvent, "succeeded");
    Watch(e.onInterstitialAdClosedEvent, "closed");
    Watch(e.onRewardedVideoAdOpenedEvent, "r-opened");
    Watch(e.onRewardedVideoAdStartedEvent, "r-started");
    Watch(e.onRewardedVideoAdEndedEvent, "r-ended");
    Watch(e.onRewardedVideoAdClosedEvent, "r-closed");
    // Events with an argument do not fit Watch, so they are registered here by hand, each with its
    // pointer in the slot of its own type. AddListener's id is kept because RemoveListener needs
    // it.
    ids_.push_back({&e.onRewardedVideoAdRewardedEvent, nullptr, nullptr,
                    e.onRewardedVideoAdRewardedEvent.AddListener(
                        [this](const engine::AdPlacement& p) { seen.push_back("r-rewarded " + p.placementName); })});
    ids_.push_back({nullptr, &e.onInterstitialAdLoadFailedEvent, nullptr,
                    e.onInterstitialAdLoadFailedEvent.AddListener([this](const engine::AdError& err) {
                      seen.push_back("load-failed " + std::to_string(err.code));
                    })});
    ids_.push_back({nullptr, &e.onInterstitialAdShowFailedEvent, nullptr,
                    e.onInterstitialAdShowFailedEvent.AddListener(
                        [this](const engine::AdError&) { seen.push_back("show-failed"); })});
    ids_.push_back({nullptr, &e.onRewardedVideoAdShowFailedEvent, nullptr,
                    e.onRewardedVideoAdShowFailedEvent.AddListener(
                        [this](const engine::AdError&) { seen.push_back("r-show-failed"); })});
    ids_.push_back({nullptr, nullptr, &e.onRewardedVideoAvailabilityChangedEvent,
                    e.onRewardedVideoAvailabilityChangedEvent.AddListener(
                        [this](bool on) { seen.push_back(on ? "r-available" : "r-unavailable"); })});
  }
  void TearDown() override {
    // The listeners capture this, and the events are reached through a static call, so a listener
    // left behind would write into a destroyed fixture. Each entry has exactly one pointer set.
    for (auto& w : ids_) {
      if (w.plain) w.plain->RemoveListener(w.id);
      if (w.placement) w.placement->RemoveListener(w.id);
      if (w.error) w.error->RemoveListener(w.id);
      if (w.flag) w.flag->RemoveListener(w.id);
    }
    EngineTest::TearDown();
  }
  void Watch(engine::ui::UiEvent<>& event, const std::string& name) {
    Watcher w;
    w.plain = &event;
    // The name is captured by value, since the reference may be to a temporary string that is gone
    // when the event fires.
    w.id = event.AddListener([this, name] { seen.push_back(name); });
    ids_.push_back(w);
  }
  // Gives the shared provider short, known times and a well-formed key. At 30 frames a second a
  // load takes 30 frames, an interstitial 60 and a rewarded video 90. A test may call it again to
  // change the settings, and earlier references stay usable.
  AdProvider& Provider(float fill = 1.f, bool autoClose = true) {
    AdProvider& p = AdProvider::Get();
    AdProvider::Settings s;
    s.fillRate = fill;
    s.loadDelaySeconds = 1.f;
    s.interstitialSeconds = 2.f;
    s.rewardedSeconds = 3.f;
    s.autoClose = autoClose;
    p.SetSettings(s);
    p.init("1a2b3c4d", {AdProvider::REWARDED_VIDEO, AdProvider::INTERSTITIAL});
    return p;
  }

  // One registration: the event, held by the pointer that matches its argument type, and the
  // listener's id. The constructor takes the placement event first although that member is
  // declared last, and it leaves plain null.
  struct Watcher {
    engine::ui::UiEvent<>* plain = nullptr;
    engine::ui::UiEvent<engine::AdError>* error = nullptr;
    engine::ui::UiEvent<bool>* flag = nullptr;
    int id = 0;
    engine::ui::UiEvent<engine::AdPlacement>* placement = nullptr;
    Watcher() = default;
    Watcher(engine::ui::UiEvent<engine::AdPlacement>* p, engine::ui::UiEvent<engine::AdError>* e,
            engine::ui::UiEvent<bool>* f, int i)
        : error(e), flag(f), id(i), placement(p) {}
  };
  std::vector<Watcher> ids_;
  std::vector<std::string> seen;
};

TEST_F(AdProviderTest, AMalformedKeyLeavesAdsOffAndLoadsFail) {
  AdProvider& p = AdProvider::Get();
  // Called directly, because Provider would pass a well-formed key.
  p.init("NOT-A-KEY", {AdProvider::INTERSTITIAL});
  EXPECT_FALSE(p.initialized());
  EXPECT_TRUE(engine::Log::Contains("application key setting is missing or malformed"));
  EXPECT_FALSE(engine::Log::Contains("NOT-A-KEY"));
  p.loadInterstitial();
  // Two frames are far less than a load, so this failure is reported without waiting for one.
  Frames(2);
  EXPECT_EQ(seen, std::vector<std::string>{"load-failed 510"});
}

TEST_F(AdProviderTest, AnInterstitialIsReadyOnlyAfterTheLoadAndFillsByTheRate) {
  // A fill rate of 0 makes the load fail once its delay is over, with code 509 instead of the 510
  // of a provider that is off.
  AdProvider& p = Provider(0.f);
  p.loadInterstitial();
  Frames(40);
  EXPECT_FALSE(p.isInterstitialReady());
  EXPECT_EQ(seen, std::vector<std::string>{"load-failed 509"});

  Provider(1.f);
  seen.clear();
  p.loadInterstitial();
  p.loadInterstitial();  // one load at a time
  EXPECT_FALSE(p.isInterstitialReady());
  // 15 frames are 0.5 s, too early for the 1 s load. The next 20 bring the total to about 1.17 s.
  Frames(15);
  EXPECT_FALSE(p.isInterstitialReady());
  Frames(20);
  EXPECT_TRUE(p.isInterstitialReady());
  // Only "ready" is counted, since the rewarded video loads by itself in the same time and adds
  // its own entries.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "ready"), 1);
}

TEST_F(AdProviderTest, InterstitialEventsComeInOrderAndTheAdCanBeShownOnce) {
  AdProvider& p = Provider();
  p.loadInterstitial();
  Frames(40);
  seen.clear();
  p.showInterstitial();
  // The ad is used up as soon as it is shown, which is why the second call fails while the first
  // ad is still open.
  EXPECT_FALSE(p.isInterstitialReady());
  p.showInterstitial();  // nothing left to show
  Frames(1);
  EXPECT_TRUE(p.isShowing());
  Frames(75);  // 2 s countdown, then it closes by itself (headless)
  EXPECT_FALSE(p.isShowing());
  EXPECT_EQ(seen, (std::vector<std::string>{"opened", "succeeded", "show-failed", "closed"}));
}

TEST_F(AdProviderTest, TheRewardComesOnlyWhenTheVideoIsWatchedToTheEnd) {
  // Without automatic closing the overlay stays until CloseOverlay, so the test decides how much
  // of the video is watched. No load is requested: the rewarded video loads by itself after init.
  AdProvider& p = Provider(1.f, false);
  Frames(40);
  ASSERT_TRUE(p.isRewardedVideoAvailable());
  seen.clear();
  p.showRewardedVideo("NewSkinAD");
  Frames(30);  // 1 s of 3
  p.CloseOverlay();
  EXPECT_EQ(seen, (std::vector<std::string>{"r-opened", "r-unavailable", "r-started", "r-closed"}));

  Frames(40);  // loaded again
  seen.clear();
  p.showRewardedVideo("NewSkinAD");
  // 100 frames pass the 90 of the video, so it ends and gives the reward while still open. No
  // "r-available" appears in that time, so the next load starts only after the close.
  Frames(100);
  EXPECT_TRUE(p.isShowing());  // the player closes it
  p.CloseOverlay();
  EXPECT_EQ(seen, (std::vector<std::string>{"r-opened", "r-unavailable", "r-started", "r-ended", "r-rewarded NewSkinAD",
                                            "r-closed"}));

  seen.clear();
  // No frame has run since the close, so the new load cannot have finished.
  p.showRewardedVideo("NewSkinAD");  // not loaded again yet
  Frames(1);
  EXPECT_EQ(seen, std::vector<std::string>{"r-show-failed"});
}

TEST_F(AdProviderTest, SettingsAreCheckedByField) {
  AdProvider::Settings s;
  std::string error;
  EXPECT_TRUE(AdProvider::ReadSettings(nlohmann::json{{"fillRate", 0.5}, {"autoClose", true}}, s, error));
  EXPECT_FLOAT_EQ(s.fillRate, 0.5f);
  // The rate is a share, so 2 is out of range. This case and the text given for a delay must both
  // name the field in the error.
  EXPECT_FALSE(AdProvider::ReadSettings(nlohmann::json{{"fillRate", 2}}, s, error));
  EXPECT_NE(error.find("fillRate"), std::string::npos);
  EXPECT_FALSE(AdProvider::ReadSettings(nlohmann::json{{"loadDelaySeconds", "soon"}}, s, error));
  EXPECT_NE(error.find("loadDelaySeconds"), std::string::npos);
}

}  // namespace
