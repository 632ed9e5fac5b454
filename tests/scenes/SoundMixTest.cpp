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

#include "engine/audio/Audio.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/services/AdProvider.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/RectTransform.h"
#include "src/audio/AudioManager.h"
#include "src/menus/SoundHandlers.h"
#include "src/menus/StageSelect.h"
#include "src/play/level/Config.h"
#include "src/play/levelend/NextSceneLoadHandler.h"
#include "src/play/replay/Replay.h"
#include "src/play/props/Props.h"
#include "src/scenes/StartupScenes.h"
#include "tests/play/LevelFixture.h"

namespace {

constexpr int kRate = engine::Audio::kSampleRate;

// The left channel of what was mixed from frame `from` of the capture on.
std::vector<float> Heard(std::size_t from) {
  const std::vector<float>& all = engine::Audio::nullOutput().captured();
  std::vector<float> left;
  for (std::size_t i = from * 2; i < all.size(); i += 2) left.push_back(all[i]);
  return left;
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

// The frame of `clip` (looped, at `gain`) that the first samples of `heard` line up with.
std::optional<std::size_t> LoopPosition(const std::vector<float>& heard, const engine::AudioClip& clip, float gain) {
  const std::size_t n = clip.samples();
  auto at = [&](std::size_t i) { return gain * clip.data()[i % n]; };
  for (std::size_t k = 0; k < n; ++k) {
    bool aligned = true;
    for (std::size_t i = 0; i < 256 && i < heard.size() && aligned; ++i) aligned = std::fabs(heard[i] - at(k + i)) < 1e-6f;
    if (aligned) return k;
  }
  return std::nullopt;
}

// How far `heard` strays from `clip` looped end to end at `gain`, aligned on its first samples
// (infinity when no point of the clip lines up with them).
float StrayFromLoop(const std::vector<float>& heard, const engine::AudioClip& clip, float gain) {
  const std::optional<std::size_t> k = LoopPosition(heard, clip, gain);
  if (!k) return std::numeric_limits<float>::infinity();
  const std::size_t n = clip.samples();
  float worst = 0;
  for (std::size_t i = 0; i < heard.size(); ++i) worst = std::max(worst, std::fabs(heard[i] - gain * clip.data()[(*k + i) % n]));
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
    (explode ? level.explodeBoxes : level.stars).push_back({-0.5f, kFloorTop});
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
    EXPECT_TRUE(Sounds(Heard(start), cue, ZEB::SEHandler::Ins()->audioSource->volume()));
  }
}

TEST_F(SoundMixTest, EffectsAreEvenlyLoudAndTheMusicSitsUnderThem) {
  Start(1);
  EffectsOnly();
  Frames(5);
  struct Heard_ {
    const char* name;
    double db;
  };
  std::vector<Heard_> effects;
  auto measure = [&](const char* name, const std::function<void()>& play) {
    const std::size_t start = Mark();
    play();
    Frames(30);
    effects.push_back({name, LoudestDb(Heard(start))});
  };
  for (const char* key : {engine::clips::kButtonPush, engine::clips::kPointerDown, engine::clips::kPointerEnter,
                          engine::clips::kPointerExit, engine::clips::kExplosion, engine::clips::kStarGet})
    measure(key, [key] { Manager().Play(key); });
  measure("goal voice", [] { ZEB::SEHandler::Ins()->PlayCatGoalVoice(); });
  measure("failure", [] { ZEB::SEHandler::Ins()->PlayFailureSound(); });
  double mean = 0;
  for (const auto& e : effects) mean += e.db / static_cast<double>(effects.size());
  for (const auto& e : effects) {
    std::printf("%-16s %6.1f dBFS\n", e.name, e.db);
    EXPECT_NEAR(e.db, mean, 3.0) << e.name;
  }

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

  // What was heard is the track itself, sample for sample, at one gain: not cut, restarted,
  // paused or faded at any of the three scene changes.
  const std::vector<float> heard = Heard(start);
  ASSERT_GT(heard.size(), static_cast<std::size_t>(3 * kRate));
  const engine::AudioClip& clip = *engine::ClipLibrary::Get(track);
  EXPECT_LT(StrayFromLoop(heard, clip, ZEB::BGMHandler::Ins()->audioSource->volume()), 1e-5f);
}

// An interstitial pauses the game's sound; after it the music plays on from where it was,
// fading in, and is the track itself again once the fade is over.
TEST_F(SoundMixTest, AnAdPausesTheMusicAndItResumesWhereItWas) {
  engine::AdProvider& ads = engine::AdProvider::Get();
  engine::AdProvider::Settings settings = ads.settings();
  settings.loadDelaySeconds = 0.1f;
  settings.interstitialSeconds = 2.0f;
  settings.autoClose = true;
  ads.SetSettings(settings);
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
