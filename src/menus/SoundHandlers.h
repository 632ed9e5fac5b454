#pragma once
// The game's own players: the background music as an endless random sequence of tracks, kept
// silent while an interstitial covers the game; the two game-wide sound effects; and the sound
// switch, which mutes everything the game plays for the rest of the run.
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "src/framework/Singleton.h"

namespace ZEB {

class BGMHandler : public SingletonComponent<BGMHandler> {
 public:
  engine::Ref<engine::AudioSource> audioSource;

  // A track chosen uniformly at random from Data.backGrounMusic, played from its start.
  void PlayBGM();
  void StopBGM();

  void Start() override;
  void Update() override;

 protected:
  void OnCreate() override {}
};

class SEHandler : public SingletonComponent<SEHandler> {
 public:
  engine::Ref<engine::AudioSource> audioSource;

  void PlayCatGoalVoice();
  void PlayFailureSound();

 protected:
  void OnCreate() override {}

 private:
  void PlayOnce(const std::string& clipName);
};

class BGMToggle : public SingletonComponent<BGMToggle> {
 public:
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
