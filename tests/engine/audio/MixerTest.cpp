#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/Log.h"

#include <SDL.h>

using namespace engine;

namespace {

constexpr int kRate = 44100;

AudioClipPtr Constant(float value, int frames, const char* name = "constant") {
  return AudioClip::Create(name, kRate, 1, std::vector<float>(static_cast<std::size_t>(frames), value));
}

AudioClipPtr Sine(double hz, double seconds, float amplitude = 0.5f) {
  std::vector<float> s(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = amplitude * static_cast<float>(std::sin(2 * M_PI * hz * i / kRate));
  return AudioClip::Create("sine", kRate, 1, std::move(s));
}

// Left-channel samples of a pulled block.
std::vector<float> Left(const std::vector<float>& block) {
  std::vector<float> left;
  for (std::size_t i = 0; i < block.size(); i += 2) left.push_back(block[i]);
  return left;
}

class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::ClearEntries();
    mixer = AudioMixer::Create("TestMixer",
                               {{"Master", "", "Master"}, {"BGM", "Master", "BGM"}, {"SE", "Master", "SE"}}, engine);
    ASSERT_TRUE(mixer);
  }
  // The last sample of a block of `frames` frames.
  float Level(int frames = 256) { return output.Pull(frames)[static_cast<std::size_t>(frames - 1) * 2]; }
  // Frames of the fade that ends a stopped voice.
  static int Fade() { return static_cast<int>(std::lround(AudioEngine::kFadeSeconds * kRate)); }

  AudioEngine engine{kRate};
  NullAudioOutput output{engine};
  std::shared_ptr<AudioMixer> mixer;
};

TEST_F(MixerTest, OneShotOverPlayingSoundSumsBoth) {
  AudioPlayer music(engine), effect(engine);
  music.SetClip(Constant(0.2f, kRate));
  music.SetLoop(true);
  music.Play();
  effect.PlayOneShot(Constant(0.25f, kRate));
  effect.PlayOneShot(Constant(0.125f, kRate), 0.8f);  // a second one-shot of the same source keeps the first
  const std::vector<float>& block = output.Pull(512);
  for (std::size_t i = 0; i < block.size(); ++i) ASSERT_FLOAT_EQ(block[i], 0.2f + 0.25f + 0.1f) << "sample " << i;

  music.PlayOneShot(Constant(0.1f, kRate));  // a one-shot over the source's own sound
  EXPECT_FLOAT_EQ(Level(), 0.2f + 0.25f + 0.1f + 0.1f);
}

TEST_F(MixerTest, VoicesKeepSoundingWhenThoseStartedBeforeThemEnd) {
  AudioPlayer music(engine), effect(engine);
  effect.PlayOneShot(Constant(0.25f, 100));  // the first voice, over after 100 frames
  music.SetClip(Constant(0.2f, kRate));
  music.SetLoop(true);
  music.Play();  // the second voice
  EXPECT_FLOAT_EQ(Level(64), 0.2f + 0.25f);
  EXPECT_FLOAT_EQ(Level(), 0.2f);
  EXPECT_EQ(engine.activeVoiceCount(), 1);
  effect.PlayOneShot(Constant(0.125f, kRate));  // takes the first voice's place again
  EXPECT_FLOAT_EQ(Level(), 0.2f + 0.125f);
  music.Stop();
  output.Pull(Fade() + 256);
  EXPECT_EQ(engine.activeVoiceCount(), 1);
  EXPECT_FLOAT_EQ(Level(), 0.125f);
}

TEST_F(MixerTest, GroupVolumesInDecibels) {
  AudioPlayer bgm(engine), se(engine);
  bgm.SetOutputAudioMixerGroup(mixer->FindGroup("BGM"));
  se.SetOutputAudioMixerGroup(mixer->FindGroup("SE"));
  bgm.SetClip(Constant(0.3f, kRate));
  bgm.Play();
  se.SetClip(Constant(0.2f, kRate));
  se.Play();

  EXPECT_TRUE(mixer->SetFloat("BGM", -80.0f));
  EXPECT_FLOAT_EQ(Level(), 0.2f);  // -80 dB is silence, not a whisper

  EXPECT_TRUE(mixer->SetFloat("SE", 20.0f * std::log10(0.5f)));
  EXPECT_NEAR(Level(1024), 0.1f, 1e-6);

  mixer->ClearFloat("BGM");
  mixer->SetFloat("Master", -80.0f);  // the root silences its children
  EXPECT_FLOAT_EQ(Level(), 0.0f);
  EXPECT_EQ(mixer->GetFloat("Master"), -80.0f);
}

TEST_F(MixerTest, SnapshotTransitionReachesItsTargetAfterThreeSeconds) {
  mixer->AddSnapshot("Normal", {});
  AudioMixerSnapshot* quiet = mixer->AddSnapshot("Quiet", {{"BGM", -20.0f}});
  ASSERT_NE(quiet, nullptr);
  AudioPlayer bgm(engine);
  bgm.SetOutputAudioMixerGroup(mixer->FindGroup("BGM"));
  bgm.SetClip(Constant(0.5f, 4 * kRate));
  bgm.Play();
  EXPECT_FLOAT_EQ(Level(64), 0.5f);

  quiet->TransitionTo(3.0f);
  output.Pull(kRate * 3 / 2 - 64);
  // Half-way in dB: -10 dB.
  EXPECT_NEAR(output.Pull(64)[127], 0.5f * std::pow(10.0f, -10.0f / 20.0f), 0.005f);
  output.Pull(kRate * 3 / 2 - 64);
  EXPECT_NEAR(output.Pull(64)[127], 0.05f, 1e-5);
  EXPECT_NEAR(Level(), 0.05f, 1e-6);  // and stays there

  // Exposed volume and snapshot level add up.
  mixer->SetFloat("BGM", -6.0206f);
  EXPECT_NEAR(Level(), 0.025f, 1e-5);

  // Blends are weighted.
  mixer->TransitionToSnapshots({mixer->FindSnapshot("Normal"), quiet}, {1.0f, 1.0f}, 0.0f);
  EXPECT_NEAR(Level(), 0.25f * std::pow(10.0f, -10.0f / 20.0f), 1e-5);
}

TEST_F(MixerTest, PitchTwoPlaysAnOctaveUpInHalfTheTime) {
  AudioPlayer source(engine);
  source.SetClip(Sine(441.0, 1.0));
  source.SetPitch(2.0f);
  source.Play();
  output.SetCapture(true);
  while (source.isPlaying() && output.framesMixed() < 2u * kRate) output.Pull(64);
  const std::vector<float> left = Left(output.captured());
  EXPECT_NEAR(static_cast<double>(left.size()), kRate / 2.0, 64);

  int crossings = 0;
  for (std::size_t i = 1; i < left.size(); ++i) crossings += (left[i - 1] < 0) != (left[i] < 0) ? 1 : 0;
  const double hz = crossings / 2.0 / (left.size() / static_cast<double>(kRate));
  EXPECT_NEAR(hz, 882.0, 5.0);
}

// A clip whose samples the mixer reads a block at a time sounds exactly as the same samples
// held whole: read across blocks, interpolated across a block's end, looped round, and by two
// voices at once (a restart cross-fades from where the first one was).
TEST_F(MixerTest, StreamedClipsMixAsTheirSamplesHeldWhole) {
  constexpr std::size_t kFrames = 100003;
  auto sampleAt = [](std::size_t i) {
    return static_cast<float>(std::sin(0.001 * static_cast<double>(i * i % 99991)));
  };
  struct Stream final : ClipStream {
    float (*at)(std::size_t);
    void Prepare() override {}
    void Render(std::size_t first, std::size_t count, float* out) const override {
      for (std::size_t i = 0; i < count; ++i) out[i] = at(first + i);
    }
  };
  std::vector<float> whole(kFrames);
  for (std::size_t i = 0; i < kFrames; ++i) whole[i] = sampleAt(i);
  const AudioClipPtr streamed = AudioClip::Streamed("streamed", kRate, kFrames, [&] {
    auto stream = std::make_unique<Stream>();
    stream->at = sampleAt;
    return stream;
  });
  ASSERT_TRUE(streamed);
  EXPECT_EQ(std::vector<float>(streamed->data(), streamed->data() + kFrames), whole);

  auto heard = [&](const AudioClipPtr& clip) {
    AudioEngine mixing(kRate);
    NullAudioOutput out(mixing);
    AudioPlayer source(mixing);
    source.SetClip(clip);
    source.SetLoop(true);
    source.SetPitch(1.37f);
    source.Play();
    out.SetCapture(true);
    for (int block = 0; block < 400; ++block) {
      if (block == 150) source.Play();
      out.Pull(512);
    }
    return out.captured();
  };
  const std::vector<float> fromWhole = heard(AudioClip::Create("whole", kRate, 1, whole));
  ASSERT_EQ(fromWhole.size(), 400u * 512 * 2);
  EXPECT_EQ(heard(streamed), fromWhole);
}

TEST_F(MixerTest, ListenerVolumeZeroMutesEverything) {
  AudioPlayer grouped(engine), direct(engine);
  grouped.SetOutputAudioMixerGroup(mixer->FindGroup("SE"));
  grouped.SetClip(Constant(0.3f, kRate));
  grouped.Play();
  direct.PlayOneShot(Constant(0.2f, kRate));
  EXPECT_FLOAT_EQ(Level(), 0.5f);
  // A mute glides down over the fade's 30 ms, never by more than a fade's step a frame.
  engine.SetListenerVolume(0.0f);
  const std::vector<float> down = Left(output.Pull(Fade() + AudioEngine::kQuantum));
  float last = 0.5f;
  for (float s : down) {
    ASSERT_LE(std::fabs(s - last), 0.5f / static_cast<float>(Fade()) * 1.01f);
    last = s;
  }
  EXPECT_GT(down[static_cast<std::size_t>(Fade() / 2)], 0.2f);  // still half way at 15 ms
  const std::vector<float>& block = output.Pull(512);
  for (float s : block) ASSERT_EQ(s, 0.0f);
  EXPECT_TRUE(grouped.isPlaying());  // muted, not stopped
  engine.SetListenerVolume(0.5f);
  output.Pull(Fade());
  EXPECT_FLOAT_EQ(Level(), 0.25f);
}

// A pan turns the far channel down and leaves the near one alone; a one-shot keeps the pan it
// started with while its source's own voice follows the source.
TEST_F(MixerTest, PanTurnsTheFarChannelDown) {
  AudioPlayer music(engine), effect(engine);
  music.SetClip(Constant(0.2f, kRate));
  music.SetLoop(true);
  music.Play();
  effect.SetPanStereo(-0.5f);
  effect.PlayOneShot(Constant(0.1f, kRate));
  effect.SetPanStereo(0.5f);
  const std::vector<float>& a = output.Pull(256);
  EXPECT_FLOAT_EQ(a[510], 0.3f);          // left: both whole
  EXPECT_FLOAT_EQ(a[511], 0.2f + 0.05f);  // right: the effect at half
  music.SetPanStereo(1.0f);
  const std::vector<float>& b = output.Pull(256);
  EXPECT_FLOAT_EQ(b[510], 0.1f);  // the music is gone from the left
  EXPECT_FLOAT_EQ(b[511], 0.25f);
  music.SetPanStereo(std::nanf(""));
  EXPECT_EQ(music.panStereo(), 0.0f);
}

// A pause fades out over 30 ms and then holds every voice where it is, effects and music
// alike; resuming goes on from the very sample it held, fading in.
TEST_F(MixerTest, PauseHoldsEverySoundWhereItIsAndResumesWithAFadeIn) {
  std::vector<float> ramp(static_cast<std::size_t>(kRate));
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / static_cast<float>(kRate);
  AudioPlayer music(engine);
  music.SetClip(AudioClip::Create("ramp", kRate, 1, ramp));
  music.Play();
  output.Pull(1024);
  engine.SetPaused(true);
  EXPECT_TRUE(engine.paused());
  const std::vector<float> fading = Left(output.Pull(Fade() + AudioEngine::kQuantum));
  EXPECT_GT(fading[256], 0.0f);
  EXPECT_EQ(fading.back(), 0.0f);
  const std::vector<float>& held = output.Pull(kRate * 2);  // longer than the clip
  for (float s : held) ASSERT_EQ(s, 0.0f);
  EXPECT_TRUE(music.isPlaying());
  engine.SetPaused(false);
  const int resume = static_cast<int>(std::lround(AudioEngine::kResumeFadeSeconds * kRate));
  const std::vector<float> back = Left(output.Pull(resume + AudioEngine::kQuantum));
  EXPECT_LT(back[64], back.back() * 0.1f);  // fading in
  // Then on at full level from where it stopped: 1024 frames, the fade-out's and the fade-in's.
  const float at = static_cast<float>(1024 + Fade() + AudioEngine::kQuantum + resume + AudioEngine::kQuantum + 255);
  EXPECT_NEAR(Level(), at / static_cast<float>(kRate), 64.0f / kRate);
}

TEST_F(MixerTest, PlayRestartsStopEndsEveryVoiceAndRequestsShowAtOnce) {
  std::vector<float> ramp(1800);
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 20000.0f;
  AudioPlayer source(engine);
  source.SetClip(AudioClip::Create("ramp", kRate, 1, ramp));
  EXPECT_FALSE(source.isPlaying());
  source.Play();
  EXPECT_TRUE(source.isPlaying());  // before anything is mixed
  output.Pull(500);
  source.Play();  // from the first sample again, cross-fading from where it was
  const std::vector<float> restarted = Left(output.Pull(Fade() + 10));
  EXPECT_FLOAT_EQ(restarted[Fade() + 5], ramp[Fade() + 5]);
  source.PlayOneShot(Constant(0.1f, kRate));
  output.Pull(64);
  source.Stop();
  EXPECT_FALSE(source.isPlaying());  // at once, while its voices fade
  output.Pull(Fade());
  EXPECT_FLOAT_EQ(Level(), 0.0f);
  EXPECT_EQ(engine.activeVoiceCount(), 0);

  source.Play();  // a clip that ends stops by itself
  output.Pull(2000);
  EXPECT_FALSE(source.isPlaying());
  source.SetLoop(true);
  source.Play();
  output.Pull(5000);
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(MixerTest, StoppedAndReplacedVoicesFadeInsteadOfCutting) {
  // A stop, a replacing play and a source that goes away each ramp down over kFadeSeconds.
  const int fade = Fade();
  ASSERT_GE(fade, static_cast<int>(0.02 * kRate));
  ASSERT_LE(fade, static_cast<int>(0.05 * kRate));
  enum class End { Stop, Replace, Release };
  for (End end : {End::Stop, End::Replace, End::Release}) {
    SCOPED_TRACE(static_cast<int>(end));
    auto source = std::make_unique<AudioPlayer>(engine);
    source->SetClip(Constant(0.5f, kRate));
    source->SetLoop(true);
    source->Play();
    output.Pull(256);
    if (end == End::Stop) source->Stop();
    if (end == End::Replace) {
      source->SetClip(Constant(-0.5f, kRate));
      source->Play();
    }
    if (end == End::Release) source.reset();
    const std::vector<float> left = Left(output.Pull(fade + 64));
    float largestStep = 0;
    for (std::size_t i = 1; i < left.size(); ++i) largestStep = std::max(largestStep, std::fabs(left[i] - left[i - 1]));
    EXPECT_LT(largestStep, 2.0f / static_cast<float>(fade));  // no jump: a ramp of `fade` frames at most
    EXPECT_NEAR(left.front(), 0.5f, 0.01f);
    EXPECT_NEAR(left.back(), end == End::Replace ? -0.5f : 0.0f, 1e-6f);
    if (source) source->Stop();
    output.Pull(fade);
  }
  EXPECT_EQ(engine.activeVoiceCount(), 0);
}

TEST_F(MixerTest, AQueuedClipStartsOnTheSampleWhereThePlayingOneEnds) {
  AudioPlayer source(engine);
  std::vector<float> first(1000), second(700);
  for (std::size_t i = 0; i < first.size(); ++i) first[i] = static_cast<float>(i + 1) * 1e-4f;
  for (std::size_t i = 0; i < second.size(); ++i) second[i] = -static_cast<float>(i + 1) * 1e-4f;
  source.SetClip(AudioClip::Create("first", kRate, 1, first));
  source.Play();
  source.QueueNext(AudioClip::Create("second", kRate, 1, second));
  EXPECT_TRUE(source.hasQueuedClip());
  const std::vector<float> left = Left(output.Pull(2000));
  EXPECT_FLOAT_EQ(left[999], 0.1f);
  EXPECT_FLOAT_EQ(left[1000], -1e-4f);  // the very next frame
  EXPECT_FLOAT_EQ(left[1699], -0.07f);
  EXPECT_FLOAT_EQ(left[1700], 0.0f);
  EXPECT_FALSE(source.hasQueuedClip());
  EXPECT_EQ(source.clip()->name(), "second");
  EXPECT_FALSE(source.isPlaying());

  // Stop and Play drop what was queued.
  source.Play();
  source.QueueNext(AudioClip::Create("third", kRate, 1, first));
  source.Stop();
  EXPECT_FALSE(source.hasQueuedClip());
  output.Pull(2000);
  EXPECT_EQ(source.clip()->name(), "second");
  EXPECT_EQ(engine.activeVoiceCount(), 0);
}

TEST_F(MixerTest, ResamplesAndMixesStereoClips) {
  // A 22050 Hz clip at pitch 1 lasts as long as it should at 44100 Hz.
  AudioPlayer source(engine);
  source.SetClip(AudioClip::Create("half-rate", kRate / 2, 1, std::vector<float>(kRate / 2, 0.1f)));
  source.Play();
  output.Pull(kRate - 128);
  EXPECT_TRUE(source.isPlaying());
  output.Pull(256);
  EXPECT_FALSE(source.isPlaying());

  source.SetClip(AudioClip::Create("stereo", kRate, 2, {0.1f, -0.2f, 0.1f, -0.2f, 0.1f, -0.2f, 0.1f, -0.2f}));
  source.Play();
  const std::vector<float>& block = output.Pull(2);
  EXPECT_FLOAT_EQ(block[0], 0.1f);
  EXPECT_FLOAT_EQ(block[1], -0.2f);
}

TEST_F(MixerTest, ManyLoudSoundsNeverClipButQuietOnesPassUnchanged) {
  std::vector<std::unique_ptr<AudioPlayer>> players;
  for (int i = 0; i < 40; ++i) {
    players.push_back(std::make_unique<AudioPlayer>(engine));
    players.back()->PlayOneShot(Constant(i % 2 ? 0.9f : -0.9f, kRate));
  }
  players[0]->PlayOneShot(Constant(-0.9f, kRate));
  for (float s : output.Pull(256)) ASSERT_LE(std::fabs(s), 1.0f);
  for (auto& p : players) p->Stop();
  output.Pull(Fade());
  players[1]->PlayOneShot(Constant(0.79f, kRate));
  EXPECT_FLOAT_EQ(Level(), 0.79f);
}

TEST_F(MixerTest, FullVoicePoolStealsTheOldestOneShot) {
  AudioPlayer source(engine), music(engine);
  music.SetClip(Constant(0.001f, kRate));
  music.Play();
  for (int i = 0; i < AudioEngine::kMaxVoices + 10; ++i) source.PlayOneShot(Constant(0.001f, kRate));
  output.Pull(64);
  EXPECT_EQ(engine.activeVoiceCount(), AudioEngine::kMaxVoices);
  EXPECT_TRUE(music.isPlaying());  // a source's own voice is never stolen
}

TEST_F(MixerTest, CommandsBeyondTheQueueAreKeptInOrder) {
  AudioPlayer source(engine);
  source.SetClip(Constant(0.5f, kRate));
  source.Play();
  for (int i = 0; i <= 10000; ++i) source.SetVolume(static_cast<float>(i % 100) / 100.0f);  // ends on 0
  source.SetVolume(0.4f);
  EXPECT_GT(engine.pendingCommandCount(), 0u);
  for (int i = 0; i < 10 && engine.pendingCommandCount() > 0; ++i) {
    output.Pull(64);
    engine.Update();
  }
  EXPECT_EQ(engine.pendingCommandCount(), 0u);
  EXPECT_FLOAT_EQ(Level(), 0.2f);
}

TEST_F(MixerTest, ClipsLiveWhileTheyMayStillSoundAndAreFreedAfter) {
  std::weak_ptr<const AudioClip> watch;
  {
    AudioPlayer source(engine);
    AudioClipPtr clip = Constant(0.3f, 1000);
    watch = clip;
    source.PlayOneShot(clip);
  }  // the source and the caller's clip are gone; the request is still queued
  engine.Update();
  EXPECT_FALSE(watch.expired());
  output.Pull(64);
  engine.Update();
  EXPECT_TRUE(watch.expired());

  AudioPlayer keeper(engine);
  AudioClipPtr clip = Constant(0.3f, 1000);
  watch = clip;
  keeper.PlayOneShot(clip);
  clip.reset();
  output.Pull(64);
  engine.Update();
  EXPECT_FALSE(watch.expired());  // its voice still plays it
  output.Pull(1000);
  engine.Update();
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(engine.retainedClipCount(), 0u);
}

TEST_F(MixerTest, SourceSlotsAreRecycled) {
  for (int round = 0; round < 3; ++round) {
    std::vector<std::unique_ptr<AudioPlayer>> players;
    for (int i = 0; i < AudioEngine::kMaxSources; ++i) players.push_back(std::make_unique<AudioPlayer>(engine));
    players.clear();
    output.Pull(64);
    engine.Update();
  }
  EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

TEST_F(MixerTest, BadMixerDescriptionsAndNamesAreReported) {
  EXPECT_EQ(AudioMixer::Create("Broken", {{"Master", "", ""}, {"SE", "Missing", ""}}, engine), nullptr);
  EXPECT_TRUE(Log::Contains("\"SE\" names parent \"Missing\""));
  EXPECT_EQ(AudioMixer::Create("Twice", {{"Master", "", ""}, {"Master", "Master", ""}}, engine), nullptr);
  EXPECT_FALSE(mixer->SetFloat("Volume", 0.0f));
  EXPECT_TRUE(Log::Contains("no exposed parameter \"Volume\""));
  EXPECT_EQ(mixer->GetFloat("Volume"), std::nullopt);
  EXPECT_EQ(AudioClip::Create("odd", kRate, 2, {0.1f, 0.2f, 0.3f}), nullptr);
  EXPECT_EQ(AudioClip::Create("none", 0, 1, {}), nullptr);
}

TEST(NullOutputTest, AdvancesByTheFrameTime) {
  AudioEngine engine(kRate);
  NullAudioOutput output(engine);
  for (int frame = 0; frame < 30; ++frame) EXPECT_EQ(output.Advance(1.0 / 30.0).size(), 1470u * 2);
  for (int frame = 0; frame < 144; ++frame) output.Advance(1.0 / 144.0);
  EXPECT_EQ(output.framesMixed(), 2u * kRate);
}

// A null output that only keeps time ends voices on the very frame a mixing one does, and
// makes no clip whose length it is told; one whose length it must find out is made for it.
TEST(NullOutputTest, KeepingTimeEndsVoicesAsMixingDoesAndMakesOnlyWhatItMustMeasure) {
  int made = 0;
  auto deferred = [&made](const char* name, int frames, bool told) {
    return AudioClip::Deferred(
        name, kRate, 1,
        [&made, frames] {
          ++made;
          std::vector<float> ramp(static_cast<std::size_t>(frames));
          for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / static_cast<float>(frames);
          return ramp;
        },
        told ? static_cast<std::size_t>(frames) : AudioClip::kUnknownFrames);
  };
  struct Run {
    AudioEngine engine{kRate};
    NullAudioOutput output;
    AudioPlayer loop{engine}, once{engine}, told{engine};
    explicit Run(bool mixing) : output(engine, mixing) {}
  };
  Run mixed(true), timed(false);
  for (Run* run : {&mixed, &timed}) {
    run->loop.SetClip(deferred("loop", 3000, true));
    run->loop.SetLoop(true);
    run->loop.Play();
    run->once.SetPitch(1.37f);
    run->once.PlayOneShot(deferred("once", 5001, false), 1.0f);
    run->told.SetClip(deferred("told", 4000, true));
    run->told.Play();
  }
  EXPECT_EQ(made, 0);  // nothing is made before it is needed
  int mixedEnd = -1, timedEnd = -1, toldEnd = -1;
  for (int frame = 0; frame < 200; ++frame) {
    mixed.output.Pull(37);
    timed.output.Pull(37);
    EXPECT_TRUE(timed.output.lastBlock().empty());
    if (mixedEnd < 0 && !mixed.once.isPlaying()) mixedEnd = frame;
    if (timedEnd < 0 && !timed.once.isPlaying()) timedEnd = frame;
    if (toldEnd < 0 && !timed.told.isPlaying()) toldEnd = frame;
    EXPECT_EQ(mixed.loop.isPlaying(), timed.loop.isPlaying());
    EXPECT_EQ(mixed.told.isPlaying(), timed.told.isPlaying());
  }
  EXPECT_GT(mixedEnd, 0);
  EXPECT_EQ(timedEnd, mixedEnd);
  EXPECT_GT(toldEnd, 0);
  EXPECT_EQ(made, 4);  // the three clips mixed, and the one shot timed for its length

  // Mixing again later, a voice goes on from where it got to while only keeping time.
  Run later(false);
  later.told.SetClip(deferred("later", 4000, true));
  later.told.Play();
  later.output.Pull(1000);
  EXPECT_EQ(made, 4);
  later.output.SetMixing(true);
  EXPECT_NEAR(later.output.Pull(1)[0], 1000.f / 4000.f, 1e-3);
}

TEST(DeviceOutputTest, MixesOnTheAudioThread) {
  // SDL's dummy driver makes no sound but still runs the callback thread.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioEngine engine(kRate);
  DeviceAudioOutput device(engine);
  if (!device.Open()) GTEST_SKIP() << "no SDL audio driver here";
  AudioPlayer source(engine);
  source.SetClip(Constant(0.1f, kRate / 20));
  source.Play();
  for (int i = 0; i < 200 && source.isPlaying(); ++i) SDL_Delay(10);
  EXPECT_FALSE(source.isPlaying());
  device.Close();
  EXPECT_FALSE(device.isOpen());
}

}  // namespace

// Keeping time without mixing (headless runs) moves voices on in whole runs of steps where the
// steps add up exactly: every voice must still end, loop and hand over to its queued clip on
// the very frame where mixing would, and be at the very same place when mixing starts again.
TEST(MixerTimeTest, KeepingTimeMovesVoicesOnExactlyAsMixingWould) {
  struct Case {
    float pitch;
    int clipRate;
    bool loop;
    bool queue;
  };
  const Case cases[] = {
      {1.0f, kRate, false, true},      // whole steps, then a queued clip
      {1.0f, kRate / 2, true, false},  // half steps, looping
      {0.75f, 22050, true, false},     // quarter-and-eighth steps, looping
      {1.37f, kRate, true, false},     // steps off the exact grid
      {2.0f, 48000, false, true},      // a rate that makes steps off the grid
  };
  const auto ramp = [](const char* name, int rate, int frames) {
    std::vector<float> s(static_cast<std::size_t>(frames));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(i + 1) * 1e-4f;
    return AudioClip::Create(name, rate, 1, std::move(s));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << ", clip rate " << c.clipRate);
    AudioEngine mixed{kRate}, kept{kRate};
    NullAudioOutput mixing{mixed, true}, keeping{kept, false};
    const auto clip = ramp("a", c.clipRate, 1001);
    const auto next = ramp("b", c.clipRate, 4001);
    AudioPlayer a(mixed), b(kept);
    for (AudioPlayer* p : {&a, &b}) {
      p->SetClip(clip);
      p->SetPitch(c.pitch);
      p->SetLoop(c.loop);
      p->Play();
      if (c.queue) p->QueueNext(next);
    }
    for (int pull = 0; pull < 60; ++pull) {
      const int frames = 1 + (pull * 37) % 61;  // uneven blocks, so ends fall inside them
      mixing.Pull(frames);
      keeping.Pull(frames);
      ASSERT_EQ(a.isPlaying(), b.isPlaying()) << "after pull " << pull;
      ASSERT_EQ(a.hasQueuedClip(), b.hasQueuedClip()) << "after pull " << pull;
      ASSERT_EQ(mixed.activeVoiceCount(), kept.activeVoiceCount()) << "after pull " << pull;
    }
    keeping.SetMixing(true);
    const std::vector<float> heard = mixing.Pull(500);
    EXPECT_EQ(keeping.Pull(500), heard);
  }
}
