#pragma once
// The main-thread face of one sound source: a clip, volume, pitch, loop, mute and output
// group, with play, play-once-over, stop and is-playing. The audio source component wraps
// one; tests and tools may use it directly.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

class AudioPlayer {
 public:
  // On the engine of `Audio` unless another is given.
  AudioPlayer();
  explicit AudioPlayer(AudioEngine& engine);
  ~AudioPlayer();
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  // The clip set last, or the queued clip once it has taken over.
  const AudioClipPtr& clip() const;
  void SetClip(AudioClipPtr clip) {
    clip_ = std::move(clip);
    queued_.reset();
  }

  float volume() const { return params_.volume; }
  void SetVolume(float volume);  // clamped to 0..1
  float pitch() const { return params_.pitch; }
  void SetPitch(float pitch);  // clamped to 0..3; 0 holds the sound still
  bool loop() const { return params_.loop; }
  void SetLoop(bool loop);
  bool mute() const { return params_.mute; }
  void SetMute(bool mute);
  // -1 left .. 1 right; a one-shot keeps the pan it started with.
  float panStereo() const { return params_.pan; }
  void SetPanStereo(float pan);
  const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const { return group_; }
  void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group);

  // Plays the clip from its start (a clip already playing restarts). Nothing without a clip.
  void Play();
  // Plays `clip` once over whatever sounds, at volume x `volumeScale`.
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
  // `clip` starts without a gap where the clip now playing ends (a looping one never ends);
  // it replaces an earlier queued clip. Play and Stop drop it.
  void QueueNext(const AudioClipPtr& clip);
  bool hasQueuedClip() const { return queued_ && engine_->HasQueued(slot_); }
  void Stop();
  bool isPlaying() const;

 private:
  void SendParams();
  AudioEngine* engine_;
  int slot_;
  mutable AudioClipPtr clip_;
  mutable AudioClipPtr queued_;
  AudioEngine::SourceParams params_;
  std::shared_ptr<AudioMixerGroup> group_;
};

}  // namespace engine
