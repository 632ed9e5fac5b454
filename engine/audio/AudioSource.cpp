/*
 * Ties an AudioPlayer to the life of a scene component: enabling may start it, disabling and
 * destroying stop it, and explicit play calls pass a check first. AudioPump moves the audio on
 * each frame.
 */
#include "engine/audio/AudioSource.h"

#include <fmt/format.h>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

bool AudioSource::CanPlay(const char* what) const {
  if (enabled() && gameObject().activeInHierarchy()) return true;
  // `what` completes the sentence, as in "cannot play a one-shot on a disabled audio source".
  Log::Warning(fmt::format("Audio: cannot {} a disabled audio source: {}", what, DisplayText()));
  return false;
}

void AudioSource::Play() {
  if (CanPlay("play")) player_.Play();
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
  if (CanPlay("play a one-shot on")) player_.PlayOneShot(clip, volumeScale);
}

void AudioSource::Awake() {
  // Called only for its effect of installing the pump; the result is not needed.
  if (Engine::HasCurrent()) Engine::Current().GetSystem<AudioPump>();
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && player_.clip()) player_.Play();
}

void AudioSource::OnDisable() { player_.Stop(); }

void AudioSource::OnDestroy() { player_.Stop(); }

void AudioPump::FrameUpdate() { Audio::Update(Time::unscaledDeltaTime()); }

}  // namespace engine
