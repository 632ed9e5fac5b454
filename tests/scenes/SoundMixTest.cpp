// What the player hears, measured in the mix itself: the headless null output is captured while
// scenes run, and the captured samples are checked for each sound where it belongs, for even
// loudness, for music that sits under the effects, and for scene changes without cuts or gaps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "engine/audio/Audio.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/services/AdProvider.h"
#include "engine/services/RatingPrompt.h"
#include "engine/ui/RectTransform.h"
#include "src/audio/AudioManager.h"
#include "src/menus/NewSkinGetUI.h"
#include "src/menus/SoundHandlers.h"
#include "src/menus/StageSelect.h"
#include "src/play/level/Config.h"
#include "src/play/levelend/NextSceneLoadHandler.h"
#include "src/play/props/ExplodeBox.h"
#include "src/play/props/Star.h"
#include "src/play/replay/Replay.h"
#include "src/scenes/StartupScenes.h"
#include "tests/play/LevelFixture.h"

namespace {

constexpr int kRate = engine::Audio::kSampleRate;

// One channel (0 left, 1 right) of what was mixed from frame `from` of the capture on.
std::vector<float> Heard(std::size_t from, int channel = 0) {
  const std::vector<float>& all = engine::Audio::nullOutput().captured();
  std::vector<float> one;
  for (std::size_t i = from * 2 + static_cast<std::size_t>(channel); i < all.size(); i += 2) one.push_back(all[i]);
  return one;
}

double Db(double rms) { return 20.0 * std::log10(std::max(rms, 1e-12)); }

double RmsDb(const std::vector<float>& s, std::size_t begin, std::size_t end) {
  end = std::min(end, s.size());
  if (end <= begin) return Db(0);
  double sum = 0;
  for (std::size_t i = begin; i < end; ++i) sum += static_cast<double>(s[i]) * s[i];
  return Db(std::sqrt(sum / static_cast<double>(end - begin)));
}

// Loudness of a sound: the RMS of its loudest 50 ms (in dBFS).
double LoudestDb(const std::vector<float>& s) {
  const std::size_t window = kRate / 20;
  double best = Db(0);
  for (std::size_t at = 0; at + window <= s.size() + window / 2; at += window / 4)
    best = std::max(best, RmsDb(s, at, at + window));
  return best;
}

// Whether `clip`, scaled by `gain`, sounds in `heard` from some frame on, alone, sample for sample.
bool Sounds(const std::vector<float>& heard, const engine::AudioClip& clip, float gain) {
  const std::size_t n = clip.samples();
  for (std::size_t k = 0; k + n <= heard.size(); ++k) {
    std::size_t i = 0;
    while (i < n && std::fabs(heard[k + i] - gain * clip.data()[i]) < 1e-5f) ++i;
    if (i == n) return true;
  }
  return false;
}

// The sample of `clip`'s channel `channel` (a mono clip's only one) at frame i, looped.
float LoopSample(const engine::AudioClip& clip, std::size_t i, int channel) {
  const std::size_t c = static_cast<std::size_t>(clip.channels());
  return clip.data()[(i % clip.samples()) * c + std::min(static_cast<std::size_t>(channel), c - 1)];
}

// The frame of `clip` (looped, at `gain`) that the first samples of `heard` (its channel
// `channel`) line up with.
std::optional<std::size_t> LoopPosition(const std::vector<float>& heard, const engine::AudioClip& clip, float gain,
                                        int channel = 0) {
  const std::size_t n = clip.samples();
  auto at = [&](std::size_t i) { return gain * LoopSample(clip, i, channel); };
  for (std::size_t k = 0; k < n; ++k) {
    bool aligned = true;
    for (std::size_t i = 0; i < 256 && i < heard.size() && aligned; ++i)
      aligned = std::fabs(heard[i] - at(k + i)) < 1e-6f;
    if (aligned) return k;
  }
  return std::nullopt;
}

// How many times `clip` at `gain` sounds alone, sample for sample, on either channel (a panned
// sound keeps its level on the nearer one) from frame `from` of the capture on.
int TimesHeard(std::size_t from, const engine::AudioClip& clip, float gain) {
  const std::vector<float> left = Heard(from, 0), right = Heard(from, 1);
  const std::size_t n = clip.samples();
  auto matches = [&](const std::vector<float>& heard, std::size_t k) {
    for (std::size_t i = 0; i < n; ++i)
      if (std::fabs(heard[k + i] - gain * clip.data()[i]) >= 1e-5f) return false;
    return true;
  };
  int times = 0;
  for (std::size_t k = 0; k + n <= left.size(); ++k) {
    if (matches(left, k) || matches(right, k)) {
      ++times;
      k += n - 1;
    }
  }
  return times;
}

// Sign changes a second: proportional to the pitch a sound is played at.
double CrossingsPerSecond(const std::vector<float>& s, std::size_t begin, std::size_t end) {
  end = std::min(end, s.size());
  int crossings = 0;
  for (std::size_t i = begin + 1; i < end; ++i) crossings += (s[i - 1] < 0) != (s[i] < 0) ? 1 : 0;
  return end > begin ? crossings * static_cast<double>(kRate) / static_cast<double>(end - begin) : 0;
}

// The fundamental of a stretch of sound between 120 and 600 Hz, by its strongest
// autocorrelation.
double PitchHz(const std::vector<float>& s, std::size_t begin, std::size_t end) {
  end = std::min(end, s.size());
  int bestLag = 0;
  double best = 0;
  for (int lag = kRate / 600; lag <= kRate / 120; ++lag) {
    double sum = 0;
    for (std::size_t i = begin; i + static_cast<std::size_t>(lag) < end; ++i)
      sum += static_cast<double>(s[i]) * s[i + lag];
    if (sum > best) {
      best = sum;
      bestLag = lag;
    }
  }
  return bestLag > 0 ? static_cast<double>(kRate) / bestLag : 0;
}

// How far `heard` (its channel `channel`) strays from `clip` looped end to end at `gain`,
// aligned on its first samples (infinity when no point of the clip lines up with them).
float StrayFromLoop(const std::vector<float>& heard, const engine::AudioClip& clip, float gain, int channel = 0) {
  const std::optional<std::size_t> k = LoopPosition(heard, clip, gain, channel);
  if (!k) return std::numeric_limits<float>::infinity();
  float worst = 0;
  for (std::size_t i = 0; i < heard.size(); ++i)
    worst = std::max(worst, std::fabs(heard[i] - gain * LoopSample(clip, *k + i, channel)));
  return worst;
}

class SoundMixTest : public play_test::LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    engine::Audio::nullOutput().ClearCaptured();
    engine::Audio::nullOutput().SetCapture(true);
  }
  void TearDown() override {
    if (KW::AudioManager* audio = KW::AudioManager::Ins()) {
      audio->SetBgmVolume(1);
      audio->SetSeVolume(1);
    }
    engine::Audio::nullOutput().SetCapture(false);
    engine::Audio::nullOutput().ClearCaptured();
    LevelTest::TearDown();
  }
  static KW::AudioManager& Manager() { return *KW::AudioManager::Ins(); }
  static std::size_t Mark() { return engine::Audio::nullOutput().captured().size() / 2; }
  // Only what the effects play: the music's group silenced.
  static void EffectsOnly() { Manager().SetBgmVolume(0); }
  // Ads that load at once and last two seconds, closing by themselves.
  static engine::AdProvider& TwoSecondAds() {
    engine::AdProvider& ads = engine::AdProvider::Get();
    engine::AdProvider::Settings settings = ads.settings();
    settings.loadDelaySeconds = 0.1f;
    settings.interstitialSeconds = 2.0f;
    settings.rewardedSeconds = 2.0f;
    settings.autoClose = true;
    ads.SetSettings(settings);
    return ads;
  }

  // The middle of the screen points (pixels from the bottom left) that a UI element covers.
  static glm::vec2 ScreenCentre(const engine::GameObject& go) {
    const auto& rect = *go.GetComponent<engine::ui::RectTransform>();
    glm::vec2 sum{0, 0};
    int count = 0;
    for (int y = 0; y < 960; y += 4)
      for (int x = 0; x < 540; x += 4)
        if (engine::ui::RectangleContainsScreenPoint(rect, {x, y})) {
          sum += glm::vec2(x, y);
          ++count;
        }
    return count ? sum / static_cast<float>(count) : glm::vec2(-1, -1);
  }
};

TEST_F(SoundMixTest, AStageButtonSoundsItsPressAndItsClick) {
  engine::SceneManager::LoadScene(ZEB::STAGE_SELECT_SCENE);
  Frames(3);
  EffectsOnly();
  Frames(2);
  ZEB::StageButtonUI* button = nullptr;
  for (ZEB::StageButtonUI* b : engine::FindObjectsOfType<ZEB::StageButtonUI>())
    if (!b->isLocked) button = b;
  ASSERT_NE(button, nullptr);
  const glm::vec2 at = ScreenCentre(button->gameObject());
  ASSERT_TRUE(engine::ui::RectangleContainsScreenPoint(*button->GetComponent<engine::ui::RectTransform>(), at));

  const std::size_t before = Mark();
  Frames(3);
  const double quiet = RmsDb(Heard(before), 0, kRate);
  input.PointerDown(At(0), at);
  Frames(4);
  const std::size_t released = Mark();
  input.PointerUp(At(0), at);
  Frames(4);
  const std::vector<float> press = Heard(before);
  const std::vector<float> click = Heard(released);
  EXPECT_LT(quiet, -90.0);
  EXPECT_GT(LoudestDb(std::vector<float>(press.begin(), press.begin() + static_cast<long>(released - before))), -40.0);
  EXPECT_GT(LoudestDb(click), -40.0);
}

TEST_F(SoundMixTest, AnExplodeBoxAndAStarSoundWhenAKittenWalksIntoThem) {
  for (bool explode : {true, false}) {
    SCOPED_TRACE(explode ? "explode box" : "star");
    TearDown();
    SetUp();
    ZEB::LevelFile level = Flat();
    level.kitties = {KittyAt(-2)};
    (explode ? level.explodeBoxes : level.stars).push_back({-1.5f, kFloorTop});  // left of the middle
    Build(level);
    EffectsOnly();
    Frames(3);
    const std::size_t start = Mark();
    Frames(3);
    EXPECT_LT(RmsDb(Heard(start), 0, kRate), -90.0);  // nothing sounds at the level's start
    ZEB::KittyManager::Ins()->Begin();
    engine::GameObject* prop = explode ? &Find<ZEB::ExplodeBox>()->gameObject() : &Find<ZEB::Star>()->gameObject();
    ASSERT_TRUE(engine().RunUntil([&] { return !prop->activeSelf() || !prop->IsAlive(); }, 150));
    Frames(10);
    EXPECT_GT(LoudestDb(Heard(start)), -40.0);
    EXPECT_GT(LoudestDb(Heard(start, 0)), LoudestDb(Heard(start, 1)) + 0.5);  // heard from the left
  }
}

TEST_F(SoundMixTest, APlayedLevelSoundsTheGoalVoiceWhenClearedAndTheFailureWhenAKittenFalls) {
  using engine::InputEventType;
  for (bool solved : {true, false}) {
    SCOPED_TRACE(solved ? "solved" : "a nudge");
    TearDown();
    SetUp();
    EffectsOnly();
    ZEB::Replay replay;
    if (solved) {
      std::string error;
      ASSERT_TRUE(ZEB::Replay::Parse(engine::Resources::LoadText("replays/Level0001.json").value_or(""), "Level0001",
                                     replay, error))
          << error;
    } else {
      replay.level = 1;
      replay.events = {{10, engine::Pointer(InputEventType::PointerDown, {270, 400})},
                       {11, engine::Pointer(InputEventType::PointerMove, {271, 400})},
                       {12, engine::Pointer(InputEventType::PointerUp, {271, 400})}};
    }
    const std::size_t start = Mark();
    const ZEB::ReplayResult result = ZEB::PlayReplay(engine(), replay, 30 * 40);
    ASSERT_EQ(result.outcome, solved ? ZEB::ReplayOutcome::Cleared : ZEB::ReplayOutcome::Failed) << result.Line();
    Frames(90);  // through the retry's scene change
    const engine::AudioClip& cue =
        *engine::ClipLibrary::Get(solved ? ZEB::Config().goalVoice : ZEB::Config().failureSound);
    // A panned sound keeps its level on the nearer channel.
    const float gain = ZEB::SEHandler::Ins()->audioSource->volume();
    EXPECT_TRUE(Sounds(Heard(start, 0), cue, gain) || Sounds(Heard(start, 1), cue, gain));
  }
}

TEST_F(SoundMixTest, TheStretchSoundsWhileTheCatIsDraggedHigherAsItGrowsAndStopsOnRelease) {
  ZEB::LevelFile level = Flat();
  level.cats.push_back({-2.0f, kFloorTop - 0.3f, true, 1.2f, 4.2f, false});
  Build(level);
  EffectsOnly();
  Frames(3);
  const std::size_t start = Mark();
  input.PointerDown(At(0), {100, 300});
  Frames(2);
  std::vector<std::size_t> marks;
  for (int i = 0; i < 36; ++i) {
    marks.push_back(Mark());
    input.PointerMove(At(0), {100.f + 7.f * static_cast<float>(i + 1), 300});
    Frames(1);
  }
  const std::size_t held = Mark();
  Frames(10);  // held still: no new grains
  const std::size_t released = Mark();
  input.PointerUp(At(0), {352, 300});
  Frames(12);
  const std::vector<float> heard = Heard(start);
  auto at = [&](std::size_t mark) { return mark - start; };
  EXPECT_GT(LoudestDb(std::vector<float>(heard.begin() + static_cast<long>(at(marks[2])),
                                         heard.begin() + static_cast<long>(at(held)))),
            -45.0);
  // (The first frames of the drag only take it to the cat's shortest length.)
  const double early = PitchHz(heard, at(marks[19]), at(marks[23]));
  const double late = PitchHz(heard, at(marks[30]), at(marks[34]));
  std::printf("stretch: %.0f Hz early, %.0f Hz late\n", early, late);
  EXPECT_GT(late, early * 1.15);  // higher as the cat grows
  EXPECT_LT(RmsDb(heard, at(held) + kRate / 5, at(released)), -90.0);
  EXPECT_LT(RmsDb(heard, at(released) + kRate / 20, heard.size()), -90.0);  // the release ends it
}

TEST_F(SoundMixTest, AFlipBoxBoingsFromItsSideOfTheScreen) {
  ZEB::LevelFile level = Flat();
  level.kitties = {KittyAt(0.5f)};
  level.flipBoxes.push_back({2.2f, kFloorTop, true, false});
  Build(level);
  EffectsOnly();
  Frames(3);
  const std::size_t start = Mark();
  ZEB::KittyManager::Ins()->Begin();
  ZEB::Kitty* kitty = Kitties().front();
  ASSERT_TRUE(engine().RunUntil([&] { return kitty->WalkLeft(); }, 150));
  Frames(20);
  const engine::AudioClip& boing = *engine::ClipLibrary::Get(engine::clips::kFlipBoing);
  EXPECT_EQ(TimesHeard(start, boing, Manager().GetAudioSource(engine::clips::kFlipBoing)->volume()), 1);
  // Right of the middle: the right channel whole, the left one lower.
  const double left = LoudestDb(Heard(start, 0)), right = LoudestDb(Heard(start, 1));
  std::printf("flip box: left %.1f dBFS, right %.1f dBFS\n", left, right);
  EXPECT_GT(right - left, 1.0);
  EXPECT_LT(right - left, 6.0);  // gently
}

TEST_F(SoundMixTest, AClearSoundsOneMewAKittenItsStingThenTheGaugeTicksRisingAndAnUnlockChimes) {
  EffectsOnly();
  std::string error;
  ZEB::Replay replay;
  ASSERT_TRUE(ZEB::Replay::Parse(engine::Resources::LoadText("replays/Level0001.json").value_or(""), "Level0001",
                                 replay, error))
      << error;
  const std::size_t start = Mark();
  ASSERT_EQ(ZEB::PlayReplay(engine(), replay, 30 * 40).outcome, ZEB::ReplayOutcome::Cleared);
  const std::size_t cleared = Mark();
  Frames(30 * 6);  // the face-up, then the prize gauge
  auto clip = [](const char* key) -> const engine::AudioClip& { return *engine::ClipLibrary::Get(key); };
  const float effects = Manager().GetAudioSource(engine::clips::kClearSting)->volume();
  EXPECT_EQ(TimesHeard(start, *engine::ClipLibrary::Get(ZEB::Config().goalVoice),
                       ZEB::SEHandler::Ins()->audioSource->volume()),
            static_cast<int>(Kitties().size()));
  EXPECT_EQ(TimesHeard(start, clip(engine::clips::kClearSting), effects), 1);

  // The ticks: each one higher than the one before.
  const std::vector<float> after = Heard(cleared);
  std::vector<double> ticks;
  const std::size_t window = kRate / 50;
  for (std::size_t at = kRate * 2; at + window < after.size(); at += window / 4) {
    if (RmsDb(after, at - window, at) > -90.0 || RmsDb(after, at, at + window) < -40.0) continue;
    ticks.push_back(CrossingsPerSecond(after, at + window / 2, at + window * 3 / 2));  // once well into it
    at += kRate / 20;
  }
  std::printf("gauge: %zu ticks,", ticks.size());
  for (double t : ticks) std::printf(" %.0f", t);
  std::printf(" crossings a second\n");
  ASSERT_GE(ticks.size(), 3u);
  for (std::size_t i = 1; i < ticks.size(); ++i) EXPECT_GT(ticks[i], ticks[i - 1]) << i;

  // The new-skin screen pops open; the skin its video earns chimes.
  const std::size_t offered = Mark();
  ZEB::NewSkinGetUI::Ins()->Activate(1);
  Frames(10);
  EXPECT_EQ(TimesHeard(offered, clip(engine::clips::kPopupPop), effects), 1);
  const std::size_t earned = Mark();
  ZEB::NewSkinGetUI::Ins()->isObtainSkin = true;
  Frames(40);
  EXPECT_EQ(TimesHeard(earned, clip(engine::clips::kSkinChime), effects), 1);
}

TEST_F(SoundMixTest, ARetryButtonClicksWithoutTheFailureCue) {
  Start(1);
  EffectsOnly();
  Frames(3);
  engine::GameObject* retry = engine::FindGameObject("Retry");  // the HUD's: the clear screen's is hidden
  ASSERT_NE(retry, nullptr);
  const glm::vec2 at = ScreenCentre(*retry);
  const std::size_t start = Mark();
  const std::uint64_t first = ObserverId();
  input.PointerDown(At(0), at);
  input.PointerUp(At(2), at);
  ASSERT_TRUE(RunUntilReloaded(first));
  Frames(60);
  EXPECT_GT(LoudestDb(Heard(start)), -40.0);  // the button
  EXPECT_EQ(TimesHeard(start, *engine::ClipLibrary::Get(ZEB::Config().failureSound),
                       ZEB::SEHandler::Ins()->audioSource->volume()),
            0);
}

TEST_F(SoundMixTest, EffectsAreEvenlyLoudAndTheMusicSitsUnderThem) {
  Start(1);
  EffectsOnly();
  Frames(5);
  auto measure = [&](const std::function<void()>& play) {
    const std::size_t start = Mark();
    play();
    Frames(30);
    return LoudestDb(Heard(start));
  };
  auto key = [](const char* name) { return [name] { Manager().Play(name); }; };
  struct Heard_ {
    const char* name;
    double db;
  };
  std::vector<Heard_> effects;
  for (const char* name :
       {engine::clips::kPointerEnter, engine::clips::kPointerExit, engine::clips::kExplosion, engine::clips::kStarGet,
        engine::clips::kFlipBoing, engine::clips::kClearSting, engine::clips::kSkinChime, engine::clips::kPopupPop})
    effects.push_back({name, measure(key(name))});
  effects.push_back({"goal voice", measure([] { ZEB::SEHandler::Ins()->PlayCatGoalVoice(); })});
  effects.push_back({"failure", measure([] { ZEB::SEHandler::Ins()->PlayFailureSound(); })});
  double mean = 0;
  for (const auto& e : effects) mean += e.db / static_cast<double>(effects.size());
  for (const auto& e : effects) {
    std::printf("%-16s %6.1f dBFS\n", e.name, e.db);
    EXPECT_NEAR(e.db, mean, 3.0) << e.name;
  }
  // A button's press and click sit well under the clear's sting; the stretch, heard over and
  // over while dragging, under everything.
  const double sting = effects[5].db;
  for (const char* name : {engine::clips::kButtonPush, engine::clips::kPointerDown}) {
    const double tap = measure(key(name));
    std::printf("%-16s %6.1f dBFS, %.1f dB under the sting\n", name, tap, sting - tap);
    EXPECT_GE(sting - tap, 6.0) << name;
  }
  EXPECT_LE(measure(key(engine::clips::kStretch)), mean - 6.0);

  // The music alone, over ten seconds.
  Manager().SetBgmVolume(1);
  Manager().SetSeVolume(0);
  Frames(5);
  const std::size_t start = Mark();
  Frames(300);
  const double music = RmsDb(Heard(start), 0, static_cast<std::size_t>(10 * kRate));
  std::printf("music %.1f dBFS RMS, %.1f dB under the effects\n", music, mean - music);
  EXPECT_GE(mean - music, 8.0);
  EXPECT_LE(mean - music, 12.0);
}

TEST_F(SoundMixTest, SceneChangesKeepTheMusicGoingWithoutACutOrAGap) {
  Start(1);
  Manager().SetSeVolume(0);
  Frames(30);
  const std::size_t start = Mark();
  const std::string track = ZEB::BGMHandler::Ins()->audioSource->clip()->name();
  const std::uint64_t first = ObserverId();
  Find<ZEB::NextSceneLoadHandler>()->BeginRetry(false);
  ASSERT_TRUE(RunUntilReloaded(first));
  Frames(30);
  EXPECT_EQ(ZEB::BGMHandler::Ins()->audioSource->clip()->name(), track);  // a retry keeps the tune
  const std::uint64_t second = ObserverId();
  Find<ZEB::NextSceneLoadHandler>()->BeginNextLevel();
  ASSERT_TRUE(RunUntilReloaded(second));
  Frames(30);
  Find<ZEB::NextSceneLoadHandler>()->BeginHomeScene();
  ASSERT_TRUE(engine().RunUntil([] { return engine::SceneManager::GetActiveScene().name() == "StageSelect"; }, 120));
  Frames(30);
  EXPECT_TRUE(ZEB::BGMHandler::Ins()->audioSource->hasQueuedClip());  // the next track waits on the audio thread

  // What was heard is the track itself, in stereo, sample for sample, at one gain: not cut,
  // restarted, paused or faded at any of the three scene changes.
  const engine::AudioClip& clip = *engine::ClipLibrary::Get(track);
  for (int channel : {0, 1}) {
    const std::vector<float> heard = Heard(start, channel);
    ASSERT_GT(heard.size(), static_cast<std::size_t>(3 * kRate));
    EXPECT_LT(StrayFromLoop(heard, clip, ZEB::BGMHandler::Ins()->audioSource->volume(), channel), 1e-5f) << channel;
  }
  EXPECT_NE(Heard(start, 0), Heard(start, 1));
}

// An interstitial pauses the game's sound; after it the music plays on from where it was,
// fading in, and is the track itself again once the fade is over.
TEST_F(SoundMixTest, AnAdPausesTheMusicAndItResumesWhereItWas) {
  engine::AdProvider& ads = TwoSecondAds();
  Start(1);
  Manager().SetSeVolume(0);
  Frames(30);
  ASSERT_TRUE(ads.isInterstitialReady());
  engine::AudioSource& music = *ZEB::BGMHandler::Ins()->audioSource;
  const engine::AudioClip& clip = *engine::ClipLibrary::Get(music.clip()->name());
  const float gain = music.volume();

  const std::size_t before = Mark();
  Frames(3);
  const std::optional<std::size_t> from = LoopPosition(Heard(before), clip, gain);
  ASSERT_TRUE(from);
  ads.showInterstitial();
  ASSERT_TRUE(engine().RunUntil([&] { return !ads.isShowing(); }, 30 * 10));
  Frames(15);  // the fade in
  const std::size_t after = Mark();
  Frames(30);
  const std::vector<float> resumed = Heard(after);
  EXPECT_LT(StrayFromLoop(resumed, clip, gain), 1e-5f);

  // The music moved on only while it was heard: by the time between, less the ad's silence.
  const std::vector<float> between = Heard(before);
  std::size_t silent = 0;
  for (std::size_t i = 0; i < after - before; ++i) silent += between[i] == 0.0f ? 1 : 0;
  const std::optional<std::size_t> to = LoopPosition(resumed, clip, gain);
  ASSERT_TRUE(to);
  const double moved = static_cast<double>((*to + clip.samples() - *from) % clip.samples());
  const double heardFrames = static_cast<double>(after - before - silent);
  std::printf("paused %.2f s; the music moved %.2f s over %.2f s heard\n", static_cast<double>(silent) / kRate,
              moved / kRate, heardFrames / kRate);
  EXPECT_GT(static_cast<double>(silent) / kRate, 1.9);
  EXPECT_NEAR(moved / kRate, heardFrames / kRate, 0.1);
}

// Levels 1 to 5 played through "next", a retry, an interstitial and a skin unlocked with a
// rewarded video, captured whole: once as heard, for the music (in stereo, silent only while an
// ad covers the game), and once more alike with the music's group silenced, for the effects,
// each found sample for sample where it belongs.
TEST_F(SoundMixTest, FiveLevelsThroughNextRetryAnAdAndASkinUnlockSoundWhereTheyBelong) {
  struct Run {
    std::size_t start = 0;
    int kittens = 0;
    int interstitials = 0;
  };
  auto play = [&](Run& run) {
    engine::AdProvider& ads = TwoSecondAds();
    ZEB::Data::Ins()->ignoreAdCount = 2;  // the fourth "next" shows the interstitial
    Start(1);
    Frames(30);
    run.start = Mark();
    for (int level = 1; level <= 5; ++level) {
      SCOPED_TRACE(level);
      if (level > 1) {
        const std::uint64_t before = ObserverId();
        const bool wasShowing = ads.isShowing();
        Find<ZEB::NextSceneLoadHandler>()->BeginNextLevel();
        ASSERT_TRUE(RunUntilReloaded(before));
        if (!wasShowing && ads.isShowing()) ++run.interstitials;
        ASSERT_TRUE(engine().RunUntil([&] { return !ads.isShowing(); }, 30 * 5));
      }
      if (level == 3) {
        const std::uint64_t before = ObserverId();
        Find<ZEB::NextSceneLoadHandler>()->BeginRetry(false);
        ASSERT_TRUE(RunUntilReloaded(before));
      }
      // The level's replay (which starts it once more, as the replays are recorded).
      std::string error;
      ZEB::Replay replay;
      const std::string name = fmt::format("Level{:04d}", level);
      ASSERT_TRUE(ZEB::Replay::Parse(engine::Resources::LoadText("replays/" + name + ".json").value_or(""), name,
                                     replay, error))
          << error;
      ASSERT_EQ(ZEB::PlayReplay(engine(), replay, 30 * 40).outcome, ZEB::ReplayOutcome::Cleared);
      run.kittens += static_cast<int>(Kitties().size());
      Frames(30 * 6);  // the clear screen and its gauge
      // The app-rating prompt (after the third clear): "later".
      if (engine::RatingPrompt::isShowing()) engine::RatingPrompt::Respond(engine::RatingPrompt::Answer::Later);
      if (level == 5) {  // (a new skin would change how the later levels' replays play)
        ZEB::NewSkinGetUI::Ins()->Activate(1);
        Frames(10);
        ZEB::NewSkinGetUI::Ins()->OnClickClaimButton();
        Frames(2);
        ASSERT_TRUE(ads.isShowing());
        ASSERT_TRUE(engine().RunUntil([&] { return !ads.isShowing(); }, 30 * 5));
        Frames(60);  // the chime, once the game is heard again
      }
    }
  };

  Run heard;
  ASSERT_NO_FATAL_FAILURE(play(heard));
  EXPECT_EQ(heard.interstitials, 1);
  const std::vector<float> left = Heard(heard.start, 0), right = Heard(heard.start, 1);
  EXPECT_NE(left, right);
  // Silent stretches of 50 ms and more: only the two ads' pauses, each as long as its ad.
  std::vector<double> gaps;
  const std::size_t window = kRate / 20;
  for (std::size_t at = 0; at + window <= left.size(); at += window) {
    const bool silent = RmsDb(left, at, at + window) < -70.0 && RmsDb(right, at, at + window) < -70.0;
    if (!silent) continue;
    if (gaps.empty() || at > static_cast<std::size_t>(gaps.back() * kRate) + window) gaps.push_back(0);
    std::size_t end = at + window;
    while (end + window <= left.size() && RmsDb(left, end, end + window) < -70.0) end += window;
    gaps.back() = static_cast<double>(end - at) / kRate;
    std::printf("silent from %.2f s for %.2f s\n", static_cast<double>(at) / kRate, gaps.back());
    at = end;
  }
  std::printf("%.1f s captured, %zu gaps\n", static_cast<double>(left.size()) / kRate, gaps.size());
  ASSERT_EQ(gaps.size(), 2u);
  for (double gap : gaps) {
    EXPECT_GT(gap, 1.8);
    EXPECT_LT(gap, 2.6);
  }

  TearDown();
  SetUp();
  Run effects;
  EffectsOnly();
  ASSERT_NO_FATAL_FAILURE(play(effects));
  auto times = [&](const std::string& key, float gain) {
    return TimesHeard(effects.start, *engine::ClipLibrary::Get(key), gain);
  };
  const float se = Manager().GetAudioSource(engine::clips::kClearSting)->volume();
  const float cues = ZEB::SEHandler::Ins()->audioSource->volume();
  EXPECT_EQ(times(ZEB::Config().goalVoice, cues), effects.kittens);
  EXPECT_EQ(times(ZEB::Config().failureSound, cues), 0);
  EXPECT_EQ(times(engine::clips::kClearSting, se), 5);
  EXPECT_EQ(times(engine::clips::kPopupPop, se), 1);
  EXPECT_EQ(times(engine::clips::kSkinChime, se), 1);
  std::printf("%d kittens, %d mews heard\n", effects.kittens, times(ZEB::Config().goalVoice, cues));
}

TEST_F(SoundMixTest, ATrackThatEndsIsFollowedOnItsNextSample) {
  // A one-second "track" shows the hand-over within a few seconds of play.
  ZEB::Data& data = *ZEB::Data::Ins();
  const std::vector<std::string> tracks = data.backGrounMusic;
  data.backGrounMusic = {engine::clips::kFailure};
  Manager().SetSeVolume(0);
  ZEB::LevelFile level = Flat();
  level.kitties = {KittyAt(-2)};
  Build(level);
  const std::size_t start = Mark();
  Frames(120);
  data.backGrounMusic = tracks;

  const std::vector<float> heard = Heard(start);
  const engine::AudioClip& clip = *engine::ClipLibrary::Get(engine::clips::kFailure);
  // Three hand-overs, each on the very next sample.
  EXPECT_LT(StrayFromLoop(heard, clip, ZEB::BGMHandler::Ins()->audioSource->volume()), 1e-6f);
}

TEST_F(SoundMixTest, ALevelsWorldChoosesItsTrackAndKeepsItLooping) {
  ZEB::LevelFile level = Flat();
  level.kitties = {KittyAt(-2)};
  // Each build a scene of its own, loaded as the next level would be.
  int built = 0;
  auto build = [&](int world) {
    level.world = world;
    const std::string name = "WorldLevel" + std::to_string(++built);
    engine::SceneManager::RegisterUnlisted(name, [level](engine::Scene) {
      ZEB::LevelFrame frame = ZEB::BuildLevelFrame();
      ZEB::BuildLevelEnd(frame, level);
      ZEB::BuildLevelContent(frame, level);
    });
    engine::SceneManager::LoadScene(name);
    Frames(2);
  };
  build(3);
  engine::AudioSource& music = *ZEB::BGMHandler::Ins()->audioSource;
  EXPECT_EQ(music.clip()->name(), engine::clips::kBgm04);
  EXPECT_TRUE(music.hasQueuedClip());

  // Another world's level cross-fades to its track; a world without one is logged and plays
  // the random sequence.
  build(4);
  EXPECT_EQ(ZEB::BGMHandler::Ins()->audioSource->clip()->name(), engine::clips::kBgm05);
  build(7);
  EXPECT_TRUE(engine::Log::Contains("world 7 has no track in so--Data.worldMusic"));
  const auto& pool = ZEB::Config().backGrounMusic;
  EXPECT_NE(std::find(pool.begin(), pool.end(), ZEB::BGMHandler::Ins()->audioSource->clip()->name()), pool.end());
}

}  // namespace
