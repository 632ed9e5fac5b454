#include "src/audio/CustomAudioSourceComponent.h"

#include "engine/core/GameObject.h"
#include "src/audio/AudioManager.h"

namespace KW {

void CustomAudioSourceComponent::OnEnable() {
  if (gameObject().activeInHierarchy() && enabled()) Play();
}

void CustomAudioSourceComponent::Play() {
  audioSourceKey.Play(playOnlyIfStop);
  for (const auto& call : onPlay) {
    if (call) call();
  }
}

void MirafuBGM::Play() { audioSourceKey.PlayBgm(fadeTime); }

void MirafuBGM::OnDisable() { audioSourceKey.StopBgm(fadeTime); }

void AudioAnimationEvent::Play(const std::string& name) {
  if (AudioManager* manager = AudioManager::Ins()) manager->Play(name);
}

}  // namespace KW
