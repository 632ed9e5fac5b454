#pragma once
// The game's own players: the background music as an endless random sequence of tracks (paused
// with all the game's sound while an ad covers the game); the two game-wide sound effects; and the sound
// switch, which mutes everything the game plays for the rest of the run.
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "src/framework/Singleton.h"

namespace ZEB {

class BGMHandler : public SingletonComponent<BGMHandler> {
 public:
  engine::Ref<engine::AudioSource> audioSource;
  // The source's own volume before Data.volumeScale. Every scene's player shares the run's
  // music source, so each sets this afresh at its start instead of scaling the volume again.
  float sourceVolume = 0.5f;
  // The level's own track (its world's, Data.worldMusic); empty: the random sequence.
  std::string levelTrack;

  // The level's track, or one chosen uniformly at random from Data.backGrounMusic, played from
  // its start (cross-fading from whatever played).
  void PlayBGM();
  // At a level start: music that already plays goes on when it suits the level (the level's
  // track, or any track for a level without one), so a retry or the next level keeps the tune;
  // otherwise PlayBGM.
  void ContinueBGM();
  void StopBGM();

  void Start() override;
  void Update() override;

 protected:
  void OnCreate() override {}

 private:
  // The level's track, or a random one of Data.backGrounMusic; empty when there is none.
  std::string NextTrack() const;
  static engine::AudioClipPtr ClipOf(const std::string& name);
  // What follows the playing track, queued so that it starts on the track's last sample.
  void QueueFollower();
};

class SEHandler : public SingletonComponent<SEHandler> {
 public:
  engine::Ref<engine::AudioSource> audioSource;

  // `pan`: where the kitten is in the stereo picture (KW::ScreenPan).
  void PlayCatGoalVoice(float pan = 0.0f);
  void PlayFailureSound();

 protected:
  void OnCreate() override {}

 private:
  void PlayOnce(const std::string& clipName, float pan = 0.0f);
};

// The sound switch. Its state is kept in the preference store: a muted game stays muted.
class BGMToggle : public SingletonComponent<BGMToggle> {
 public:
  static constexpr const char* SOUND_ON_KEY = "SoundOn";

  engine::Ref<engine::GameObject> button_ON;
  engine::Ref<engine::GameObject> button_OFF;

  bool IsOn() const { return _isOn; }
  void SetIsOn(bool on);
  void Toggle();

  void Start() override;

 protected:
  void OnCreate() override {}

 private:
  void Apply();
  bool _isOn = true;
};

}  // namespace ZEB
