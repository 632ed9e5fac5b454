#pragma once
// The audio source component: a sound source that belongs to a scene object. It plays its
// clip when enabled if `playOnAwake` is set, stops when disabled or destroyed, and refuses to
// play while disabled or on an inactive object. Creating one also installs the audio pump in
// the frame loop (`AudioPump`).
#include <memory>

#include "engine/audio/AudioPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace engine {

class AudioSource : public Component {
 public:
  AudioSource() = default;

  const AudioClipPtr& clip() const { return player_.clip(); }
  void SetClip(AudioClipPtr clip) { player_.SetClip(std::move(clip)); }
  float volume() const { return player_.volume(); }
  void SetVolume(float volume) { player_.SetVolume(volume); }
  float pitch() const { return player_.pitch(); }
  void SetPitch(float pitch) { player_.SetPitch(pitch); }
  bool loop() const { return player_.loop(); }
  void SetLoop(bool loop) { player_.SetLoop(loop); }
  bool mute() const { return player_.mute(); }
  void SetMute(bool mute) { player_.SetMute(mute); }
  float panStereo() const { return player_.panStereo(); }
  void SetPanStereo(float pan) { player_.SetPanStereo(pan); }
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool on) { playOnAwake_ = on; }
  const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const { return player_.outputAudioMixerGroup(); }
  void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) {
    player_.SetOutputAudioMixerGroup(std::move(group));
  }

  void Play();
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
  void QueueNext(const AudioClipPtr& clip) { player_.QueueNext(clip); }
  bool hasQueuedClip() const { return player_.hasQueuedClip(); }
  void Stop() { player_.Stop(); }
  bool isPlaying() const { return player_.isPlaying(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool CanPlay(const char* what) const;
  AudioPlayer player_;
  bool playOnAwake_ = true;
};

// Pumps the audio once per frame (after the tweens): Audio::Update with the unscaled frame time.
class AudioPump : public EngineSystem {
 public:
  int Order() const override { return 100; }
  void FrameUpdate() override;
};

}  // namespace engine
