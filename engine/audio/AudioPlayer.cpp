/*
 * Holds the main thread's copy of one source's settings and clips, and forwards changes to the
 * engine under the slot it was given. Each setter updates the parameter block and sends it whole.
 * The engine moves on to a queued clip by itself, so Play, QueueNext and Stop first call clip() to
 * catch up.
 */
#include "engine/audio/AudioPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

namespace engine {

AudioPlayer::AudioPlayer() : AudioPlayer(Audio::engine()) {}

AudioPlayer::AudioPlayer(AudioEngine& engine) : engine_(&engine), slot_(engine.CreateSource()) {}

AudioPlayer::~AudioPlayer() { engine_->ReleaseSource(slot_); }

void AudioPlayer::SendParams() { engine_->SetSourceParams(slot_, params_); }

void AudioPlayer::SetVolume(float volume) {
  params_.volume = std::clamp(volume, 0.0f, 1.0f);
  SendParams();
}

void AudioPlayer::SetPitch(float pitch) {
  params_.pitch = std::clamp(pitch, 0.0f, AudioEngine::kMaxPitch);
  SendParams();
}

void AudioPlayer::SetLoop(bool loop) {
  params_.loop = loop;
  SendParams();
}

void AudioPlayer::SetMute(bool mute) {
  params_.mute = mute;
  SendParams();
}

void AudioPlayer::SetPanStereo(float pan) {
  params_.pan = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
  SendParams();
}

void AudioPlayer::SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) {
  if (group && &group->engine() != engine_) {
    Log::Error("Audio: a mixer group of another audio engine cannot be a source's output");
    return;
  }
  group_ = std::move(group);
  // group_ shares ownership of the group for as long as its slot is in use here; -1 means no
  // group.
  params_.group = group_ ? group_->slot() : -1;
  SendParams();
}

const AudioClipPtr& AudioPlayer::clip() const {
  // The takeover is noticed only when someone asks; moving empties queued_, so it is recorded
  // once.
  if (queued_ && !engine_->HasQueued(slot_)) clip_ = std::move(queued_);
  return clip_;
}

void AudioPlayer::Play() {
  clip();  // a queued clip that took over is the one to restart
  queued_.reset();
  if (clip_) engine_->Play(slot_, clip_);
}

void AudioPlayer::QueueNext(const AudioClipPtr& next) {
  if (!next) return;
  // If B has already taken over from A, queueing C without this would overwrite B and leave A as
  // the current clip.
  clip();
  queued_ = next;
  engine_->QueueNext(slot_, next);
}

void AudioPlayer::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
  if (!clip) {
    Log::Warning("Audio: PlayOneShot was called without a clip");
    return;
  }
  engine_->PlayOneShot(slot_, clip, volumeScale);
}

void AudioPlayer::Stop() {
  clip();
  queued_.reset();
  engine_->Stop(slot_);
}

bool AudioPlayer::isPlaying() const { return engine_->IsPlaying(slot_); }

}  // namespace engine
