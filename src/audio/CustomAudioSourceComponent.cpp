#include "src/audio/CustomAudioSourceComponent.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "src/audio/ScreenPan.h"

namespace KW {

void CustomAudioSourceComponent::OnEnable() {
  if (gameObject().activeInHierarchy() && enabled()) Play();
}

void CustomAudioSourceComponent::Play() {
  // A marker in the world sounds from where it is on screen; one on the interface, centred.
  const bool onInterface = gameObject().GetComponent<engine::ui::RectTransform>() != nullptr;
  audioSourceKey.Play(playOnlyIfStop, onInterface ? 0.0f : ScreenPan(transform().position()));
  for (const auto& call : onPlay) {
    if (call) call();
  }
}

}  // namespace KW
