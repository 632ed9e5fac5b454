#pragma once
// The common library's sound manager. It owns every audio source under its scene object,
// keyed by the name of the source's clip; plays effects behind a short retrigger guard;
// holds "Battle" effects to eight overlapping voices with a slight random pitch; cross-fades
// one background-music source at a time; sets mixer group volumes on a linear or a
// logarithmic law; and switches mixer snapshots. It registers through InitOnGenerate.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "src/framework/Singleton.h"

namespace KW {

class AudioManager : public DontDestroyManager<AudioManager> {
 public:
  static constexpr float COOL_SEC = 0.05f;
  static constexpr int MAX_COUNT = 8;
  static constexpr float DEFAULT_MAX_VOLUME = 1.0f;
  static constexpr float DEFAULT_FADING_TIME = 0.5f;

  // Voice bookkeeping of one battle effect.
  class BattleSEHandler {
   public:
    BattleSEHandler();
    // -1 idle, -2 every voice busy, else the index of the next free voice.
    std::int32_t number;
    std::array<float, MAX_COUNT> cooling;
    void FPlay(engine::AudioSource& source);
  };

  // While true, TryPlayBgmWithFade refuses (nothing in the library sets it).
  static inline bool bgmStop = false;

  std::shared_ptr<engine::AudioMixer> audioMixer;
  std::map<std::string, engine::Ref<engine::AudioSource>> audioSourceMap;
  engine::Ref<engine::AudioSource> playingBgmAudioSource;

  virtual void Play(const std::string& name);
  virtual void Play(const std::string& name, float pitch);
  virtual void PlayIfNotPlaying(const std::string& name);
  virtual void Stop(const std::string& name);
  // Play(name) from a place on screen, `pan` -1 left .. 1 right (ScreenPan.h); with a pitch,
  // Play(name, pitch).
  void PlayPanned(const std::string& name, float pan, std::optional<float> pitch = std::nullopt);

  void Play(engine::AudioSource* source, bool checkIsPlaying = false);
  engine::AudioSource* GetAudioSource(const std::string& name) const;
  bool isAudioExist(const std::string& name) const;

  bool TryPlayBgmWithFade(const std::string& name, bool isFadeIn, float fadeTime = DEFAULT_FADING_TIME);
  void StopBgm(float fadeTime = DEFAULT_FADING_TIME);
  void StopBgm(std::function<void(engine::AudioSource&)> action, float fadeTime = DEFAULT_FADING_TIME);

  void SetMasterVolume(float value);
  void SetBgmVolume(float value);
  void SetSeVolume(float value);
  void SetMasterVolumeLog(float value);
  void SetBgmVolumeLog(float value);
  void SetSeVolumeLog(float value);
  void SetAuidoMixerVolume(const std::string& key, float value);
  void SetAuidoMixerVolumeLog(const std::string& key, float value);
  // The two laws: a value to decibels.
  static float LinearToDecibel(float value);
  static float LogToDecibel(float value);

  void SwitchSnapshot(const std::string& fromSnapshot, const std::string& toSnapshot);

  void GenerateAudioSourceMap();
  bool IsCooling(const engine::AudioSource* source) const;
  bool IsBattleSE(const engine::AudioSource* source) const;
  static bool IsInvalidAudioSource(const engine::AudioSource* source);
  std::vector<engine::AudioSource*> GetAllAudioSource();

  // Authoring and tool operations.
  void OnGenerateOnEditor();
  void OnRefresh();
  void PlayOnEditor(const std::string& name);
  void StopOnEditor(const std::string& name);
  void OnCheckAllPlayOnAwake();
  void OnCheckAllOutputAudioMixerGroup();
  void OnCheckAllVolume();

  // Guard and voice state, for inspection: null before the map is first built.
  const BattleSEHandler* BattleHandlerOf(const engine::AudioSource* source) const;
  std::optional<float> CoolingOf(const engine::AudioSource* source) const;

  void Update() override;

 protected:
  void OnCreate() override;

 private:
  template <class T>
  struct Keyed {
    engine::Ref<engine::AudioSource> source;
    T value;
  };
  template <class T>
  using SourceDic = std::map<const engine::AudioSource*, Keyed<T>>;

  void CheckEach(const char* message, const std::function<bool(const engine::AudioSource&)>& offends);

  std::optional<SourceDic<BattleSEHandler>> battleSEDic;
  std::optional<SourceDic<float>> coolingDic;
};

}  // namespace KW
