/*
 * Plays the key on enabling through the virtual Play, so a derived marker can replace what starts,
 * including the onPlay calls.
 */
#include "src/audio/CustomAudioSourceComponent.h"

#include "engine/core/GameObject.h"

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

}  // namespace KW
