/*
 * Drives the audio manager frame by frame and checks it through the samples of the null output,
 * the state of its sources and the log. Most tests add sources under the manager's object, call
 * InitOnGenerate to make them playable by clip name, then play and advance time. Most clips hold
 * one constant value, so the mixed level tells how many voices sound and at what volume. A frame
 * lasts 1/30 s, and the frame counts are chosen against the retrigger guard, clip lengths and fade
 * times. The last test uses the manager that the game itself builds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "src/audio/AudioAnimationEvent.h"
#include "src/audio/AudioManager.h"
#include "src/audio/CustomAudioSourceComponent.h"
#include "src/audio/GameAudio.h"
#include "src/audio/MirafuBGM.h"
#include "src/audio/SMBSound.h"
#include "src/audio/VolumeFade.h"
#include "tests/support/EngineFixture.h"

using engine::AudioSource;
using KW::AudioManager;

namespace {

// A mono clip whose samples all have the same value. Voices add up in the mix, so two voices of a
// 0.1 clip read as 0.2.
engine::AudioClipPtr Constant(const std::string& name, float value, float seconds) {
  return engine::AudioClip::Create(name, 44100, 1,
                                   std::vector<float>(static_cast<std::size_t>(seconds * 44100), value));
}

// The last mixed sample of the latest frame (left channel).
float LastLevel() {
  // The block holds left and right samples in turn, so the last pair starts at size - 2.
  const std::vector<float>& block = engine::Audio::nullOutput().lastBlock();
  return block.empty() ? 0.0f : block[block.size() - 2];
}

class AudioManagerTest : public testing_support::EngineTest {
 protected:
  // InitOnGenerate is not called here: each test first adds its sources, since the manager looks
  // them up when it is initialised.
  void SetUp() override {
    EngineTest::SetUp();
    engine::Audio::Init(true);
    engine::Audio::nullOutput().SetMixing(true);  // these tests listen to what is played
    // The listener volume and bgmStop are static and outlive a test, so both are set back before
    // each one.
    engine::AudioListener::SetVolume(1.0f);
    AudioManager::bgmStop = false;
    root = engine::CreateGameObject("[AudioManager]");
    manager = root->AddComponent<AudioManager>();
  }
  // Puts the source under the manager's object unless another parent is given, and returns a
  // pointer that the new game object owns. Play on awake is off, so a sound is heard only when a
  // test asks for it.
  AudioSource* AddSource(const std::string& objectName, engine::AudioClipPtr clip,
                         engine::GameObject* parent = nullptr) {
    engine::GameObject* child = engine::CreateGameObject(objectName, parent ? parent : root);
    auto* source = child->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(std::move(clip));
    return source;
  }

  engine::GameObject* root = nullptr;
  AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, NothingPlaysBeforeInitOnGenerate) {
  AudioSource* se = AddSource("se", Constant("se", 0.1f, 1));
  KW::CustomAudioSource{"se"}.Play();
  // Passing the source itself does not get round the missing initialisation either: it stays
  // silent and no guard is started.
  manager->Play(se, false);
  Frames(1);
  EXPECT_EQ(AudioManager::Ins(), nullptr);
  EXPECT_FALSE(se->isPlaying());
  EXPECT_EQ(manager->CoolingOf(se), std::nullopt);

  manager->InitOnGenerate();
  EXPECT_EQ(AudioManager::Ins(), manager);
  KW::CustomAudioSource{"se"}.Play();
  EXPECT_TRUE(se->isPlaying());
}

// With frames of 0.033 s, a guard of 0.05 s still holds after one frame and has run out after two.
TEST_F(AudioManagerTest, RetriggerGuardDropsRepeatsWithinFiftyMilliseconds) {
  AudioSource* se = AddSource("se", Constant("se", 0.1f, 1));
  manager->InitOnGenerate();
  manager->Play("se");
  manager->Play("se");  // dropped
  Frames(1);
  EXPECT_FLOAT_EQ(LastLevel(), 0.1f);
  EXPECT_TRUE(manager->IsCooling(se));
  manager->Play("se");  // 0.033 s later: still guarded
  Frames(1);
  EXPECT_FLOAT_EQ(LastLevel(), 0.1f);
  EXPECT_FALSE(manager->IsCooling(se));  // 0.067 s: the guard has run out
  manager->Play("se");
  Frames(1);
  // The clip lasts a second, so the first voice is still sounding and the levels add up: 0.1 +
  // 0.1.
  EXPECT_FLOAT_EQ(LastLevel(), 0.2f);  // a second voice over the first
  // The accepted play set the guard to its full length and one frame has passed since: 0.05 -
  // 0.033 leaves about 0.017 s.
  EXPECT_EQ(manager->CoolingOf(se).value(), AudioManager::COOL_SEC - engine::Time::deltaTime());

  // Scaled time: at time scale 0 the guard stands still.
  Frames(2);
  manager->Play("se");
  engine::Time::SetTimeScale(0);
  // Five frames would be 0.167 s, over three times the guard, if time were running.
  Frames(5);
  EXPECT_TRUE(manager->IsCooling(se));
}

TEST_F(AudioManagerTest, BattleEffectsHoldEightVoices) {
  // The object's name and the clip's name differ on purpose: the plays below ask for the clip's
  // name.
  AudioSource* boom = AddSource("Battle_Boom", Constant("boom", 0.01f, 2.0f));
  manager->InitOnGenerate();
  ASSERT_TRUE(manager->IsBattleSE(boom));
  // Nine plays two frames apart take 0.6 s. The clip lasts 2 s, or about 1.94 s at the highest
  // pitch, so the first voice is still busy when the ninth play comes.
  for (int i = 0; i < 9; ++i) {
    manager->Play("boom");
    EXPECT_GE(boom->pitch(), 0.96f);
    EXPECT_LE(boom->pitch(), 1.03f);
    Frames(2);  // past the retrigger guard
  }
  const AudioManager::BattleSEHandler* handler = manager->BattleHandlerOf(boom);
  ASSERT_NE(handler, nullptr);
  // In this handler -2 means that all voices are busy, -1 that it is idle, and a number from 0 is
  // the voice that is free.
  EXPECT_EQ(handler->number, -2);
  // Eight voices of 0.01 make 0.08. The tolerance of 0.003 is well below the 0.01 that a ninth
  // voice would add.
  EXPECT_NEAR(LastLevel(), 0.08f, 0.003f);  // eight voices, the ninth was dropped

  // Voice 0 was busy for its clip's length; it frees the frame after its timer reaches 0.
  int frames = 0;
  while (handler->number == -2 && frames < 200) {
    // Voice 0 has used 18 of the 60 frames that 2 s take, so about 42 more are needed. The cap of
    // 200 ends the loop if the voice is never freed.
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(handler->number, 0);
  EXPECT_LE(handler->cooling[0], 0.0f);
  // Voice 1 started two frames after voice 0, so its timer still has time left.
  EXPECT_GT(handler->cooling[1], 0.0f);
  manager->Play("boom");  // accepted on voice 0; the other seven are still busy
  // The timer gets the clip's plain length of 2 s. The random pitch does not enter into it, which
  // is why an exact comparison holds.
  EXPECT_EQ(handler->cooling[0], 2.0f);
  EXPECT_EQ(handler->number, -2);

  // Once the effect falls silent the handler goes idle with every timer cleared.
  while (boom->isPlaying() && frames < 400) {
    Frames(1);
    ++frames;
  }
  // One more frame lets the manager notice the silence and reset the handler.
  Frames(1);
  EXPECT_EQ(handler->number, -1);
  for (float c : handler->cooling) EXPECT_EQ(c, 0.0f);
}

TEST_F(AudioManagerTest, RebuildingTheMapClearsVoicesAndGuards) {
  AudioSource* boom = AddSource("Battle_Boom", Constant("boom", 0.01f, 2.0f));
  manager->InitOnGenerate();
  manager->Play("boom");
  // Both assertions make sure that there is a handler and a running guard to lose; otherwise the
  // checks after the rebuild would prove nothing.
  ASSERT_NE(manager->BattleHandlerOf(boom), nullptr);
  ASSERT_TRUE(manager->IsCooling(boom));
  // A rebuild discards the play state together with the map, so the same source can be played
  // again at once, without waiting for its guard.
  manager->GenerateAudioSourceMap();
  EXPECT_EQ(manager->BattleHandlerOf(boom), nullptr);
  EXPECT_FALSE(manager->IsCooling(boom));
}

TEST_F(AudioManagerTest, MapKeysSourcesByClipNameInHierarchyOrder) {
  AudioSource* first = AddSource("first", Constant("same", 0.1f, 1));
  engine::GameObject* group = engine::CreateGameObject("group", root);
  // Has the same clip name as the first source but comes later in the hierarchy, and the later
  // source takes over the key.
  AudioSource* later = AddSource("later", Constant("same", 0.1f, 1), group);
  AddSource("no clip", nullptr);
  AudioSource* hidden = AddSource("hidden", Constant("hidden", 0.1f, 1));
  // Deactivated before the map is built, so it gets no entry.
  hidden->gameObject().SetActive(false);
  AddSource("unnamed", Constant("", 0.1f, 1));
  manager->InitOnGenerate();

  EXPECT_EQ(manager->GetAudioSource("same"), later);
  EXPECT_NE(manager->GetAudioSource("same"), first);
  EXPECT_FALSE(manager->isAudioExist("hidden"));
  EXPECT_FALSE(manager->isAudioExist(""));
  EXPECT_EQ(manager->GetAudioSource("missing"), nullptr);
  EXPECT_EQ(manager->GetAllAudioSource().size(), 2u);  // "same" and the unnamed clip's entry

  // Requests for what is not there do nothing and report nothing.
  engine::Log::ClearEntries();
  // The log was emptied just before, so a message from any of these requests would show in the
  // check that follows.
  manager->Play("missing");
  manager->Play("missing", 2.0f);
  manager->Stop("missing");
  manager->Play(manager->GetAudioSource(""), false);
  EXPECT_TRUE(engine::Log::Entries().empty());
  EXPECT_TRUE(AudioManager::IsInvalidAudioSource(nullptr));

  manager->Play("same", 1.5f);
  EXPECT_EQ(later->pitch(), 1.5f);  // the pitch stays set
  EXPECT_TRUE(later->isPlaying());
  manager->Stop("same");
  EXPECT_FALSE(later->isPlaying());
}

TEST_F(AudioManagerTest, PlayIfNotPlayingWaitsForSilence) {
  // At 1/30 s a frame, 0.2 s is six frames.
  AudioSource* se = AddSource("se", Constant("se", 0.1f, 0.2f));
  manager->InitOnGenerate();
  manager->PlayIfNotPlaying("se");
  // Three frames, or 0.1 s, are past the retrigger guard but within the clip. What drops the next
  // request is that the source is still playing.
  Frames(3);
  manager->PlayIfNotPlaying("se");
  Frames(1);
  EXPECT_FLOAT_EQ(LastLevel(), 0.1f);
  // Makes nine frames in all, 0.3 s, so the clip has ended.
  Frames(5);
  EXPECT_FALSE(se->isPlaying());
  manager->PlayIfNotPlaying("se");
  EXPECT_TRUE(se->isPlaying());
}

TEST_F(AudioManagerTest, FirstMusicStartsAtFullVolumeAndTheSameKeyDoesNotRestart) {
  // The samples rise steadily from 0 towards 0.5 over four seconds, so the level tells the playing
  // position.
  std::vector<float> ramp(44100 * 4);
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / ramp.size() * 0.5f;
  AudioSource* music = AddSource("music", engine::AudioClip::Create("music", 44100, 1, ramp));
  // Any volume other than 1 will do here; it shows that starting the music sets the volume.
  music->SetVolume(0.3f);
  manager->InitOnGenerate();
  EXPECT_TRUE(manager->TryPlayBgmWithFade("music", true));
  EXPECT_EQ(music->volume(), 1.0f);  // at once, whatever isFadeIn says
  EXPECT_EQ(manager->playingBgmAudioSource.get(), music);
  Frames(10);
  const float before = LastLevel();
  // False means that nothing was started, which is also the answer when the key is already the
  // current music. After ten frames the level is about 0.042; a restart would drop it to about
  // 0.004.
  EXPECT_FALSE(manager->TryPlayBgmWithFade("music", false));
  Frames(1);
  EXPECT_GT(LastLevel(), before);  // still rising: not restarted

  EXPECT_FALSE(manager->TryPlayBgmWithFade("missing", false));
  AudioManager::bgmStop = true;
  EXPECT_FALSE(manager->TryPlayBgmWithFade("music", false));
  AudioManager::bgmStop = false;
}

TEST_F(AudioManagerTest, NewMusicCrossFades) {
  AudioSource* a = AddSource("a", Constant("a", 0.1f, 10));
  AudioSource* b = AddSource("b", Constant("b", 0.1f, 10));
  manager->InitOnGenerate();
  ASSERT_TRUE(manager->TryPlayBgmWithFade("a", false));
  Frames(1);
  // The fade takes 1 s, which is 30 frames, so 15 frames bring it to the middle.
  ASSERT_TRUE(manager->TryPlayBgmWithFade("b", false, 1.0f));
  EXPECT_EQ(manager->playingBgmAudioSource.get(), b);
  EXPECT_EQ(b->volume(), 0.0f);
  Frames(15);
  EXPECT_GT(a->volume(), 0.0f);
  EXPECT_LT(a->volume(), 1.0f);
  // Both volumes move linearly and at the same pace, so their sum stays 1 throughout the fade.
  EXPECT_NEAR(a->volume() + b->volume(), 1.0f, 1e-5);
  Frames(15);
  EXPECT_EQ(a->volume(), 0.0f);
  EXPECT_EQ(b->volume(), 1.0f);
  EXPECT_TRUE(a->isPlaying());  // faded, not stopped
  EXPECT_NEAR(LastLevel(), 0.1f, 1e-6);

  // A cross-fade back kills the running fades first.
  ASSERT_TRUE(manager->TryPlayBgmWithFade("a", false, 1.0f));
  // Five frames leave this fade unfinished, so the switch back to b meets two fades still running.
  // If they were not ended, old and new fades would both write the same volumes.
  Frames(5);
  ASSERT_TRUE(manager->TryPlayBgmWithFade("b", false, 1.0f));
  Frames(30);
  EXPECT_EQ(a->volume(), 0.0f);
  EXPECT_EQ(b->volume(), 1.0f);
}

TEST_F(AudioManagerTest, StoppingMusicFadesAndForgetsIt) {
  AudioSource* music = AddSource("music", Constant("music", 0.1f, 10));
  manager->InitOnGenerate();
  manager->StopBgm();  // nothing current: nothing happens
  manager->TryPlayBgmWithFade("music", false);
  manager->StopBgm(0.5f);
  // The current music is forgotten at once, while its volume still has half a second to fall.
  EXPECT_EQ(manager->playingBgmAudioSource.get(), nullptr);
  // A fade of 0.5 s takes 15 frames; the sixteenth leaves room for rounding.
  Frames(16);
  EXPECT_EQ(music->volume(), 0.0f);
  EXPECT_TRUE(music->isPlaying());

  AudioSource* handed = nullptr;
  manager->TryPlayBgmWithFade("music", false);
  // This form stops the source when the fade ends and hands it to the callback. Until then, as
  // after ten frames here, the source keeps playing.
  manager->StopBgm([&](AudioSource& s) { handed = &s; }, 0.5f);
  EXPECT_EQ(manager->playingBgmAudioSource.get(), nullptr);
  Frames(10);
  EXPECT_EQ(handed, nullptr);
  EXPECT_TRUE(music->isPlaying());
  Frames(6);
  EXPECT_EQ(handed, music);
  EXPECT_FALSE(music->isPlaying());
}

// Music asked for again while a stop still fades it plays at full volume, and stays playing.
TEST_F(AudioManagerTest, MusicAskedForRightAfterAStopPlaysAtFullVolume) {
  AudioSource* music = AddSource("music", Constant("music", 0.1f, 10));
  manager->InitOnGenerate();
  // The two forms of StopBgm leave different work pending, a fade alone or a fade with a stop at
  // its end, and both must be cancelled.
  for (bool withStop : {false, true}) {
    SCOPED_TRACE(withStop ? "stop after the fade" : "fade only");
    ASSERT_TRUE(manager->TryPlayBgmWithFade("music", false));
    Frames(2);
    if (withStop) {
      manager->StopBgm([](AudioSource&) {}, 0.5f);
    } else {
      manager->StopBgm(0.5f);
    }
    // 0.1 s into a fade of 0.5 s, so the stop is still under way when the music is asked for
    // again.
    Frames(3);
    ASSERT_TRUE(manager->TryPlayBgmWithFade("music", false));
    // One second is well past the end of the old fade. A fade left running would show as volume 0,
    // and a stop left pending as a silent source.
    Frames(30);
    EXPECT_EQ(music->volume(), 1.0f);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(LastLevel(), 0.1f, 1e-6);
    EXPECT_FALSE(manager->TryPlayBgmWithFade("music", false));  // it is the current music
    // Leaves no current music, so that the second round can start it again.
    manager->StopBgm(0.0f);
    Frames(1);
  }
}

// The linear setters give 80 * (v - 1) dB, so 0.5 becomes -40 and 0.25 becomes -60. The log
// setters give 40 * log10(v), so 0.1 becomes -40 and 0.01 becomes -80. Results stay between -80
// and 0 dB, and NaN counts as silence.
TEST_F(AudioManagerTest, VolumeLaws) {
  manager->audioMixer = KW::GameAudioMixer();
  manager->InitOnGenerate();
  using Setter = void (*)(AudioManager&, float);
  const Setter bgmLog = [](AudioManager& m, float v) { m.SetBgmVolumeLog(v); };
  const Setter bgm = [](AudioManager& m, float v) { m.SetBgmVolume(v); };
  const Setter seLog = [](AudioManager& m, float v) { m.SetSeVolumeLog(v); };
  const Setter se = [](AudioManager& m, float v) { m.SetSeVolume(v); };
  const Setter master = [](AudioManager& m, float v) { m.SetMasterVolume(v); };
  const Setter masterLog = [](AudioManager& m, float v) { m.SetMasterVolumeLog(v); };
  struct Case {
    // A plain function pointer is enough, because the lambdas above capture nothing.
    Setter set;
    const char* key;
    float value;
    float db;
  };
  const Case cases[] = {
      {bgmLog, "BGM", 0.0f, -80.0f},
      {bgmLog, "BGM", 0.1f, -40.0f},
      {bgmLog, "BGM", 0.01f, -80.0f},
      {bgmLog, "BGM", 1.0f, 0.0f},
      {bgmLog, "BGM", 3.0f, 0.0f},
      {seLog, "SE", -1.0f, -80.0f},
      {bgm, "BGM", 0.5f, -40.0f},
      {bgm, "BGM", 2.0f, 0.0f},
      {se, "SE", 0.0f, -80.0f},
      {master, "Master", 0.25f, -60.0f},
      {masterLog, "Master", std::nanf(""), -80.0f},
  };
  for (const Case& c : cases) {
    c.set(*manager, c.value);
    EXPECT_NEAR(manager->audioMixer->GetFloat(c.key).value(), c.db, 1e-4) << c.key << " " << c.value;
  }
  manager->SetAuidoMixerVolume("Master", 1.0f);
  EXPECT_EQ(manager->audioMixer->GetFloat("Master").value(), 0.0f);
  manager->SetBgmVolume(1.0f);
  // The table leaves SE at -80 dB, so it is raised to 0 dB again before the test ends.
  manager->SetSeVolume(1.0f);
}

TEST_F(AudioManagerTest, SnapshotSwitchTakesThreeSeconds) {
  manager->audioMixer = KW::GameAudioMixer();
  AudioSource* music = AddSource("music", Constant("music", 0.2f, 10));
  // The snapshots act on mixer groups, so the source has to be routed through one for the change
  // to be heard.
  music->SetOutputAudioMixerGroup(manager->audioMixer->FindGroup("BGM"));
  manager->InitOnGenerate();
  manager->TryPlayBgmWithFade("music", false);
  Frames(1);
  EXPECT_NEAR(LastLevel(), 0.2f, 1e-6);
  manager->SwitchSnapshot("Normal", "Quiet");
  Frames(45);
  // Halfway through the three seconds the level is down 7.5 of 15 dB, about 0.084. The change runs
  // evenly in decibels; an even change in amplitude would give about 0.118.
  EXPECT_NEAR(LastLevel(), 0.2f * std::pow(10.0f, -7.5f / 20.0f), 0.002f);
  Frames(45);
  EXPECT_NEAR(LastLevel(), 0.2f * std::pow(10.0f, -15.0f / 20.0f), 1e-5);
  manager->SwitchSnapshot("Quiet", "Normal");
  Frames(90);
  EXPECT_NEAR(LastLevel(), 0.2f, 1e-5);

  engine::Log::ClearEntries();
  // An unknown snapshot name is reported in the log.
  manager->SwitchSnapshot("Normal", "Nowhere");
  EXPECT_TRUE(engine::Log::Contains("no mixer snapshot"));
}

TEST_F(AudioManagerTest, ListenerVolumeMutesTheWholeGame) {
  AddSource("se", Constant("se", 0.1f, 2));
  manager->InitOnGenerate();
  manager->Play("se");
  Frames(1);
  EXPECT_FLOAT_EQ(LastLevel(), 0.1f);
  engine::AudioListener::SetVolume(0.0f);
  Frames(1);
  // The clip lasts 2 s and is still running, so the silence comes from the listener's volume.
  EXPECT_EQ(LastLevel(), 0.0f);
  engine::AudioListener::SetVolume(1.0f);
}

TEST_F(AudioManagerTest, MarkersPlayTheirKeys) {
  AudioSource* se = AddSource("se", Constant("se", 0.1f, 0.5f));
  manager->InitOnGenerate();

  int calls = 0;
  engine::GameObject* holder = engine::CreateGameObject("marker");
  // The marker plays when it is enabled, so the object stays inactive until the key and the
  // callback are set.
  holder->SetActive(false);
  auto* marker = holder->AddComponent<KW::MirafuSE03>();
  marker->audioSourceKey.keyName = "se";
  marker->onPlay.push_back([&] { ++calls; });
  holder->SetActive(true);  // enabling plays
  EXPECT_TRUE(se->isPlaying());
  EXPECT_EQ(calls, 1);

  marker->audioSourceKey.keyName = "";
  marker->Play();  // nothing to play, and onPlay still runs
  EXPECT_EQ(calls, 2);

  // 0.1 s is past the retrigger guard, so it is playOnlyIfStop that holds back the second voice.
  Frames(3);
  marker->audioSourceKey.keyName = "se";
  marker->playOnlyIfStop = true;
  marker->Play();
  Frames(1);
  EXPECT_FLOAT_EQ(LastLevel(), 0.1f);  // only the first voice

  holder->AddComponent<KW::AudioAnimationEvent>()->Play("se");
  Frames(1);
  // The animation event has no such condition and adds a second voice to the one still sounding.
  EXPECT_FLOAT_EQ(LastLevel(), 0.2f);
}

TEST_F(AudioManagerTest, StateEnterSoundPlaysAlsoWhilePlayingByDefault) {
  AddSource("se", Constant("se", 0.1f, 1));
  manager->InitOnGenerate();
  KW::SoundOnStateEnter onEnter;
  onEnter.audioSourceKey.keyName = "se";
  auto* animator = engine::CreateGameObject("animated")->AddComponent<engine::Animator>();
  const engine::AnimatorStateInfo state;
  onEnter.OnStateEnter(*animator, state, 0);
  // Two frames take the next call past the retrigger guard, so only the setting of
  // playEvenWhilePlaying decides.
  Frames(2);
  onEnter.OnStateEnter(*animator, state, 0);
  Frames(1);
  EXPECT_FLOAT_EQ(LastLevel(), 0.2f);
  onEnter.playEvenWhilePlaying = false;
  Frames(2);
  onEnter.OnStateEnter(*animator, state, 0);
  Frames(1);
  // Both earlier voices still sound, as six frames are far less than the clip's second. A third
  // would have raised the level to 0.3.
  EXPECT_FLOAT_EQ(LastLevel(), 0.2f);
}

TEST_F(AudioManagerTest, DisablingTheMusicMarkerFadesItsMusicOut) {
  AudioSource* music = AddSource("music", Constant("music", 0.1f, 10));
  manager->InitOnGenerate();
  engine::GameObject* holder = engine::CreateGameObject("bgm");
  holder->SetActive(false);
  auto* marker = holder->AddComponent<KW::MirafuBGM>();
  marker->audioSourceKey.keyName = "music";
  marker->fadeTime = 0.3f;
  holder->SetActive(true);
  EXPECT_EQ(manager->playingBgmAudioSource.get(), music);
  Frames(3);
  // Deactivating the holder gives up the music at once. The fade itself goes on afterwards,
  // although the marker is no longer active.
  holder->SetActive(false);
  EXPECT_EQ(manager->playingBgmAudioSource.get(), nullptr);
  // The marker's fade time of 0.3 s is nine frames; the tenth makes sure that it has ended.
  Frames(10);
  EXPECT_EQ(music->volume(), 0.0f);
}

TEST_F(AudioManagerTest, AuthoringChecksNameEveryOffendingSource) {
  AudioSource* good = AddSource("good", Constant("good", 0.1f, 1));
  good->SetVolume(0.5f);
  good->SetOutputAudioMixerGroup(KW::GameAudioMixer()->FindGroup("SE"));
  AudioSource* bad = AddSource("bad", Constant("bad", 0.1f, 1));
  // This source now breaks all three rules: it plays on awake, has no mixer group and was not
  // given the volume of 0.5.
  bad->SetPlayOnAwake(true);
  manager->InitOnGenerate();
  engine::Log::ClearEntries();
  manager->OnCheckAllPlayOnAwake();
  manager->OnCheckAllOutputAudioMixerGroup();
  manager->OnCheckAllVolume();
  const std::vector<engine::LogEntry> entries = engine::Log::Entries();
  // One entry per check, in the order of the calls, and none for the good source.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].text, "[Mirafu][Audio] PlayOnAwakeがOnになっています。 AudioSouce: bad");
  EXPECT_EQ(entries[1].text, "[Mirafu][Audio] outputAudioMixerGroupが空です AudioSouce: bad");
  EXPECT_EQ(entries[2].text, "[Mirafu][Audio] 音量が0.5fじゃないです AudioSouce: bad");
  for (const auto& e : entries) EXPECT_EQ(e.level, engine::LogLevel::Error);
}

// Kept apart from the fixture above, because here the manager and its sources come from
// KW::CreateAudioManager instead of being put together by hand.
class GameAudioTest : public testing_support::EngineTest {};

TEST_F(GameAudioTest, TheBuiltManagerHoldsEveryClipAndFollowsTheAuthoringRules) {
  engine::Audio::Init(true);
  engine::Audio::nullOutput().SetMixing(true);
  EXPECT_FALSE(engine::Audio::deviceOpen());  // headless opens no device
  AudioManager* manager = KW::CreateAudioManager();
  ASSERT_EQ(AudioManager::Ins(), manager);
  // A second call returns the existing manager instead of building another.
  EXPECT_EQ(KW::CreateAudioManager(), manager);
  EXPECT_EQ(manager->gameObject().name(), "[AudioManager]");
  // Sources are keyed by clip name, so equal counts mean that no clip is left out and no two share
  // a key.
  EXPECT_EQ(manager->GetAllAudioSource().size(), engine::ClipLibrary::Names().size());
  EXPECT_TRUE(manager->IsBattleSE(manager->GetAudioSource(engine::clips::kExplosion)));

  engine::Log::ClearEntries();
  manager->OnCheckAllPlayOnAwake();
  manager->OnCheckAllOutputAudioMixerGroup();
  manager->OnCheckAllVolume();
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);

  ASSERT_TRUE(manager->TryPlayBgmWithFade(engine::clips::kBgm01, false));
  KW::CustomAudioSource{engine::clips::kKittyGoal}.Play();
  float peak = 0;
  for (int i = 0; i < 10; ++i) {
    Frames(1);
    // Takes the largest absolute sample of both channels over ten frames. Music and effect
    // together must be audible and must stay within full scale.
    for (float s : engine::Audio::nullOutput().lastBlock()) peak = std::max(peak, std::fabs(s));
  }
  EXPECT_GT(peak, 0.05f);
  EXPECT_LE(peak, 1.0f);
}

}  // namespace
