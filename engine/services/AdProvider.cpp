/*
 * Serves the game's own interstitial and rewarded video ads, with load delays, fill chances and
 * events like those of an ad SDK. Requests set flags and queue work through After; FrameUpdate
 * runs what is due, counts the seconds on screen, gives the reward and may close the ad by itself.
 * showing_ admits one ad at a time and is set as soon as a show is accepted, while overlay_ is
 * there only from Open to Finish. The overlay reads the provider as it updates and hands clicks
 * back to it. init must come first with a well-formed key, or loads and shows fail.
 */
#include "engine/services/AdProvider.h"

#include <cctype>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/services/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Checks the form only: exactly eight characters, digits or lower-case a to f. "12ab34cd" passes,
// "12AB34CD" does not.
bool WellFormedKey(const std::string& key) {
  if (key.size() != 8) return false;
  for (char c : key)
    if (!std::isdigit(static_cast<unsigned char>(c)) && !(c >= 'a' && c <= 'f')) return false;
  return true;
}

// Fills in the first "{0}" only; a translation without it comes back unchanged. "Wait {0} s" with
// 4 gives "Wait 4 s".
std::string WithNumber(std::string text, int n) {
  const auto at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, std::to_string(n));
  return text;
}

}  // namespace

AdProvider& AdProvider::Get() { return Engine::Current().GetSystem<AdProvider>(); }

// One set of events for the whole program, made on first use. The queued failure callbacks can
// therefore reach it without capturing the provider.
AdEvents& AdProvider::events() {
  static AdEvents e;
  return e;
}

AdProvider::AdProvider() {
  // Set before the file is read, so that an autoClose in the file wins over this default.
  settings_.autoClose = Application::isHeadless();
  if (auto text = Resources::LoadText(std::string(kSettingsAsset) + ".json")) {
    std::string error;
    // Read into a copy: ReadSettings writes fields as it goes, and a file that fails halfway must
    // not leave settings_ half changed.
    Settings read = settings_;
    // With exceptions turned off, broken text yields a discarded value, which is tested next.
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
      Log::Error(std::string("AdProvider: ") + kSettingsAsset + ".json is not valid JSON; the defaults stay");
    } else if (!ReadSettings(json, read, error)) {
      Log::Error(std::string("AdProvider: ") + kSettingsAsset + ".json: " + error + "; the defaults stay");
    } else {
      settings_ = read;
    }
  }
  rng_.seed(settings_.seed);
}

// Reseeding restarts the sequence of fill draws, so equal settings give equal results. Waits
// already queued keep their old due time, while an ad on screen follows the new durations at once.
void AdProvider::SetSettings(const Settings& settings) {
  settings_ = settings;
  rng_.seed(settings_.seed);
}

// Fields that are absent keep the value `out` came in with, and unknown ones are ignored. The seed
// and the overlay's sort order are not read from the JSON. On false, `error` names the first bad
// field and `out` may already hold the earlier ones.
bool AdProvider::ReadSettings(const nlohmann::json& json, Settings& out, std::string& error) {
  if (!json.is_object()) {
    error = "the settings must be an object";
    return false;
  }
  // An absent field counts as success. The bounds are inclusive: a fillRate of 1 is accepted, 1.01
  // is refused.
  auto number = [&](const char* name, float& field, float lo, float hi) {
    if (!json.contains(name)) return true;
    if (!json[name].is_number() || json[name].get<float>() < lo || json[name].get<float>() > hi) {
      error =
          std::string("field '") + name + "' must be a number from " + std::to_string(lo) + " to " + std::to_string(hi);
      return false;
    }
    field = json[name].get<float>();
    return true;
  };
  if (!number("fillRate", out.fillRate, 0.f, 1.f) || !number("loadDelaySeconds", out.loadDelaySeconds, 0.f, 600.f) ||
      !number("interstitialSeconds", out.interstitialSeconds, 0.f, 600.f) ||
      !number("rewardedSeconds", out.rewardedSeconds, 0.f, 600.f))
    return false;
  if (json.contains("autoClose")) {
    if (!json["autoClose"].is_boolean()) {
      error = "field 'autoClose' must be true or false";
      return false;
    }
    out.autoClose = json["autoClose"].get<bool>();
  }
  if (json.contains("rewardAmount")) {
    // A number written with a fraction is refused too, even 5.0.
    if (!json["rewardAmount"].is_number_integer()) {
      error = "field 'rewardAmount' must be an integer";
      return false;
    }
    out.rewardAmount = json["rewardAmount"].get<int>();
  }
  if (json.contains("rewardName")) {
    if (!json["rewardName"].is_string()) {
      error = "field 'rewardName' must be a text";
      return false;
    }
    out.rewardName = json["rewardName"].get<std::string>();
  }
  return true;
}

void AdProvider::validateIntegration() {
  Log::Info("AdProvider: integration checked: local provider, interstitial and rewarded video units served in game");
}

// Unit flags are only ever switched on here, so a later call can add units but not remove them.
// Rewarded videos start loading by themselves; an interstitial waits for loadInterstitial.
void AdProvider::init(const std::string& appKey, const std::vector<std::string>& adUnits) {
  if (!WellFormedKey(appKey)) {
    Log::Error("AdProvider: the ad application key setting is missing or malformed; ads stay off");
    return;
  }
  for (const std::string& unit : adUnits) {
    if (unit == REWARDED_VIDEO) hasRewardedUnit_ = true;
    if (unit == INTERSTITIAL) hasInterstitialUnit_ = true;
  }
  initialized_ = true;
  if (hasRewardedUnit_ && !rewardedAvailable_) StartRewardedLoad();
}

void AdProvider::onApplicationPause(bool /*isPaused*/) {}  // NOLINT(bugprone-virtual-near-miss)

void AdProvider::loadInterstitial() {
  if (!initialized_ || !hasInterstitialUnit_) {
    // Failures go through After as well, so a caller does not get the event in the middle of its
    // own call.
    After(0, [] {
      events().onInterstitialAdLoadFailedEvent.Invoke({kNotInitialized, "Interstitial unit is not initialized"});
    });
    return;
  }
  // A repeated request is dropped without an event; the load under way, or the ad already loaded,
  // serves it.
  if (interstitialReady_ || interstitialLoading_) return;
  interstitialLoading_ = true;
  After(settings_.loadDelaySeconds, [this] {
    interstitialLoading_ = false;
    if (Fills()) {
      interstitialReady_ = true;
      events().onInterstitialAdReadyEvent.Invoke();
    } else {
      events().onInterstitialAdLoadFailedEvent.Invoke({kNoFill, "No ads to show"});
    }
  });
}

void AdProvider::showInterstitial() {
  if (!interstitialReady_ || showing_ != Showing::None) {
    After(0, [] { events().onInterstitialAdShowFailedEvent.Invoke({kNotReady, "Interstitial is not ready"}); });
    return;
  }
  // The loaded ad is used up here, so the next interstitial can be loaded while this one is still
  // on screen.
  interstitialReady_ = false;
  showing_ = Showing::Interstitial;  // taken at once: a second show in this frame fails
  After(0, [this] { Open(Showing::Interstitial, {}); });
}

// Terms are localization keys, kept per placement; a second call for the same placement replaces
// them. Open looks them up, so they must be set before the ad opens.
void AdProvider::SetRewardedTerms(const std::string& placementName, std::string titleTerm, std::string textTerm) {
  rewardedTerms_[placementName] = {std::move(titleTerm), std::move(textTerm)};
}

void AdProvider::showRewardedVideo(const std::string& placementName) {
  if (!rewardedAvailable_ || showing_ != Showing::None) {
    After(0, [] {
      events().onRewardedVideoAdShowFailedEvent.Invoke({kNotAvailable, "Rewarded video is not available"});
    });
    return;
  }
  // Availability stays true until Open runs; up to then it is showing_ that turns a second show
  // away.
  showing_ = Showing::Rewarded;
  After(0, [this, placementName] { Open(Showing::Rewarded, placementName); });
}

bool AdProvider::isShowing() const { return showing_ != Showing::None; }

// Also the length against which the overlay measures its countdown and progress bar. With no ad
// showing it gives the interstitial's length.
float AdProvider::closeAfterSeconds() const {
  return showing_ == Showing::Rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds;
}

// Runs from the queue, after a show call has reserved showing_. The overlay is created before the
// events go out, so a listener finds the ad already open.
void AdProvider::Open(Showing what, std::string placement) {
  showing_ = what;
  placement_ = std::move(placement);
  shownSeconds_ = 0;
  rewardGiven_ = false;
  const bool rewarded = what == Showing::Rewarded;
  std::pair<std::string, std::string> terms{rewarded ? "ad/rewarded_title" : "ad/house_title",
                                            rewarded ? "ad/rewarded_text" : "ad/house_text"};
  // An interstitial opens with an empty placement and keeps the house terms, whatever the map
  // holds.
  if (auto own = rewardedTerms_.find(placement_); rewarded && own != rewardedTerms_.end()) terms = own->second;
  overlay_ = AdOverlay::Create(what, settings_.overlaySortOrder, terms.first, terms.second);
  if (what == Showing::Interstitial) {
    events().onInterstitialAdOpenedEvent.Invoke();
    events().onInterstitialAdShowSucceededEvent.Invoke();
  } else {
    events().onRewardedVideoAdOpenedEvent.Invoke();
    SetRewardedAvailable(false);
    events().onRewardedVideoAdStartedEvent.Invoke();
  }
}

void AdProvider::CloseOverlay() {
  if (showing_ == Showing::None || !overlay_) return;  // not open yet, or already closed
  // Finish clears showing_, so the kind of ad is kept for choosing the event. Finishing first lets
  // a listener of the closed event ask for another show right away.
  const Showing was = showing_;
  Finish();
  if (was == Showing::Interstitial) {
    events().onInterstitialAdClosedEvent.Invoke();
  } else {
    events().onRewardedVideoAdClosedEvent.Invoke();
    // The next rewarded video loads only after this one has closed, whether or not it was watched
    // to its end.
    StartRewardedLoad();
  }
}

void AdProvider::ClickOverlay() {
  if (showing_ == Showing::Interstitial) {
    events().onInterstitialAdClickedEvent.Invoke();
  } else if (showing_ == Showing::Rewarded) {
    events().onRewardedVideoAdClickedEvent.Invoke({placement_, settings_.rewardName, settings_.rewardAmount});
  }
}

void AdProvider::Finish() {
  showing_ = Showing::None;
  // The overlay component sits on the root object, so it is that whole object which goes, not the
  // component alone.
  if (AdOverlay* o = overlay_.get()) Destroy(&o->gameObject());
  overlay_.Reset();
}

void AdProvider::FrameUpdate() {
  const double now = Time::realtimeAsDouble();
  // Actions due now, in the order they were asked for; those they add wait for a later frame.
  std::vector<Pending> due;
  // Due entries are moved out before any of them runs, because an action may call After and change
  // pending_ during the walk. Order follows the requests, not the due times: if waits ending at
  // 11.5 and 11.0 were queued in that order and both are due, the 11.5 one runs first.
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->at <= now) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& p : due) p.action();

  // An ad opened by an action just above passes this test already, so its time starts with this
  // frame's delta.
  if (showing_ == Showing::None || !overlay_) return;
  shownSeconds_ += Time::unscaledDeltaTime();
  if (showing_ == Showing::Rewarded && !rewardGiven_ && shownSeconds_ >= settings_.rewardedSeconds) {
    // Set before the events, so the reward comes once per show. Closing earlier ends the count,
    // and no reward follows.
    rewardGiven_ = true;
    events().onRewardedVideoAdEndedEvent.Invoke();
    events().onRewardedVideoAdRewardedEvent.Invoke({placement_, settings_.rewardName, settings_.rewardAmount});
  }
  // Comes after the reward, so a video that closes itself in the frame it ends still pays.
  if (settings_.autoClose && canClose()) CloseOverlay();
}

// Negative waits are raised to the same small minimum as zero.
void AdProvider::After(double seconds, std::function<void()> action) {
  // A zero wait still runs in a later frame, as the SDK calls back after the call returns.
  pending_.push_back({Time::realtimeAsDouble() + std::max(seconds, 1e-6), std::move(action)});
}

void AdProvider::StartRewardedLoad() {
  if (rewardedLoading_) return;
  rewardedLoading_ = true;
  After(settings_.loadDelaySeconds, [this] {
    // Cleared before the outcome is handled, or the retry would be stopped by the guard at the
    // top. With a delay of 2 s, a load that finds no ad ends at 2 s, the next starts at 4 s and
    // ends at 6 s.
    rewardedLoading_ = false;
    if (Fills()) {
      SetRewardedAvailable(true);
    } else {
      // The SDK keeps trying in the background.
      After(settings_.loadDelaySeconds, [this] { StartRewardedLoad(); });
    }
  });
}

bool AdProvider::Fills() {
  if (settings_.fillRate >= 1.f) return true;
  if (settings_.fillRate <= 0.f) return false;
  return std::uniform_real_distribution<float>(0.f, 1.f)(rng_) < settings_.fillRate;
}

// Listeners hear of changes only; setting the same state again is silent.
void AdProvider::SetRewardedAvailable(bool available) {
  if (available == rewardedAvailable_) return;
  rewardedAvailable_ = available;
  events().onRewardedVideoAvailabilityChangedEvent.Invoke(available);
}

// ---- overlay ----

namespace {

// Both anchors get the same point, so the rectangle hangs on one spot of its parent instead of
// stretching with it.
ui::RectTransform* Place(GameObject* go, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
  auto* r = ui::EnsureRectTransform(*go);
  r->SetAnchors(anchor, anchor);
  r->SetAnchoredPosition(pos);
  r->SetSizeDelta(size);
  return r;
}

ui::Text* Label(GameObject* parent, const char* name, const std::string& text, glm::vec2 pos, float size, Color c) {
  GameObject* go = CreateGameObject(name, parent);
  Place(go, {0.5f, 0.5f}, pos, {900, size * 2.2f});
  auto* t = go->AddComponent<ui::Text>(text);
  t->fontSize = size;
  t->alignment = ui::TextAnchor::MiddleCenter;
  t->SetColor(c);
  // Labels let touches through to the body behind them, which counts them as clicks on the ad.
  t->raycastTarget = false;
  return t;
}

}  // namespace

// Builds the object tree and leaves the changing parts to Refresh: the countdown text, the bar and
// the close button.
AdOverlay* AdOverlay::Create(AdProvider::Showing what, int sortOrder, const std::string& titleTerm,
                             const std::string& textTerm) {
  const bool rewarded = what == AdProvider::Showing::Rewarded;
  GameObject* root = CreateGameObject(rewarded ? "[RewardedVideo]" : "[Interstitial]");
  // Without this a scene load during the ad would remove the overlay without passing through
  // CloseOverlay: showing_ would stay set and the closed event would be missing.
  DontDestroyOnLoad(root);
  auto* canvas = root->AddComponent<ui::Canvas>();
  canvas->sortingOrder = sortOrder;
  auto* scaler = root->AddComponent<ui::CanvasScaler>();
  scaler->uiScaleMode = ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1080, 1920};
  // The whole reference area stays on screen, a wide and short window's too.
  scaler->screenMatchMode = ui::CanvasScaler::ScreenMatchMode::Expand;

  // The house ad covers the whole screen and takes every touch; touching it is a click.
  GameObject* body = CreateGameObject("Ad", root);
  ui::EnsureRectTransform(*body)->Stretch();
  body->AddComponent<ui::Image>()->SetColor(rewarded ? Color(0.16f, 0.2f, 0.34f, 1) : Color(0.6f, 0.85f, 0.96f, 1));
  body->AddComponent<AdOverlayControl>();

  GameObject* art = CreateGameObject("Art", body);
  Place(art, {0.5f, 0.5f}, {0, 260}, {520, 520});
  auto* cat = art->AddComponent<ui::Image>();
  cat->SetSprite("cat_face_0");
  cat->preserveAspect = true;
  cat->raycastTarget = false;

  const Color ink = rewarded ? Color::White() : Color(0.23f, 0.18f, 0.18f, 1);
  // Room for a title of two lines above the text.
  Label(body, "Title", Localization::Translate(titleTerm), {0, -100}, 72, ink);
  // Title and text are translated once, here; the countdown is translated again at every refresh.
  Label(body, "Text", Localization::Translate(textTerm), {0, -250}, 40, ink);
  auto* overlay = root->AddComponent<AdOverlay>();
  overlay->countdown_ = Label(body, "Countdown", "", {0, -420}, 44, ink);

  if (rewarded) {
    GameObject* bar = CreateGameObject("Progress", body);
    Place(bar, {0.5f, 0.5f}, {0, -520}, {800, 28});
    auto* fill = bar->AddComponent<ui::Image>();
    fill->SetColor(Color(1.f, 0.83f, 0.3f, 1));
    fill->type = ui::Image::Type::Filled;
    fill->SetFillAmount(0);
    fill->raycastTarget = false;
    // Set for rewarded videos only; Refresh skips the bar when there is none.
    overlay->progress_ = bar;
  }

  GameObject* close = CreateGameObject("Close", root);
  Place(close, {1, 1}, {-90, -90}, {120, 120});
  close->AddComponent<ui::Image>()->SetSprite("icon_close");
  close->AddComponent<AdOverlayControl>()->isClose = true;
  // Hidden until Refresh allows it. Refresh runs from the component on the root, so it can switch
  // the button on while the button itself is inactive.
  close->SetActive(false);
  overlay->close_ = close;
  return overlay;
}

void AdOverlay::Refresh(const AdProvider& provider) {
  const float left = provider.closeAfterSeconds() - provider.shownSeconds();
  const bool rewarded = provider.showing() == AdProvider::Showing::Rewarded;
  if (auto* text = dynamic_cast<ui::Text*>(countdown_.get())) {
    // Rounded up, so the countdown does not show 0 while time is left: 5 s minus 1.2 s shown
    // leaves 3.8, displayed as 4.
    const int seconds = static_cast<int>(std::ceil(std::max(0.f, left)));
    if (left > 0) {
      text->SetText(WithNumber(Localization::Translate(rewarded ? "ad/reward_in" : "ad/close_in"), seconds));
    } else {
      text->SetText(rewarded ? Localization::Translate("ad/reward_earned") : std::string());
    }
  }
  // The share of the ad already shown: 3 s of 15 gives 0.2. A length of zero counts as full, which
  // avoids dividing by it.
  if (progress_)
    if (auto* fill = progress_->GetComponent<ui::Image>())
      fill->SetFillAmount(provider.closeAfterSeconds() > 0 ? provider.shownSeconds() / provider.closeAfterSeconds()
                                                           : 1);
  // A rewarded video may be closed at any time (without the reward before its end).
  if (close_) close_->SetActive(rewarded || provider.canClose());
}

void AdOverlay::Update() { Refresh(AdProvider::Get()); }

// The same component serves the body and the close button; isClose tells them apart.
void AdOverlayControl::OnPointerClick(ui::PointerEventData& /*eventData*/) {
  AdProvider& provider = AdProvider::Get();
  if (isClose) {
    provider.CloseOverlay();
  } else {
    provider.ClickOverlay();
  }
}

}  // namespace engine
