/*
 * Starts volume tweens on a source and kills them by source.
 */
#include "src/audio/VolumeFade.h"

#include "engine/tween/Tweens.h"

namespace KW::audio {

void FadeVolume(engine::AudioSource& source, float to, float seconds,
                std::function<void(engine::AudioSource&)> onComplete) {
  engine::TweenPtr tween = engine::Tweens::Volume(source, to, seconds);
  if (onComplete) {
    // The tween outlives this call, so completion holds a Ref and skips onComplete if the source
    // is gone by then.
    engine::Ref<engine::AudioSource> ref(&source);
    tween->OnComplete([ref, onComplete = std::move(onComplete)] {
      if (engine::AudioSource* s = ref.get()) onComplete(*s);
    });
  }
}

void KillVolumeFades(const engine::AudioSource& source) { engine::Tweens::Kill(&source, false); }

}  // namespace KW::audio
