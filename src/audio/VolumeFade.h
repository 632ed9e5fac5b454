#pragma once
// Volume tweens of audio sources for the audio manager, on the tween engine: a fade to a
// volume over scaled seconds with the tween engine's default easing, an optional completion
// step, and killing a source's running tweens without completing them. A fade whose source is
// destroyed ends quietly.
#include <functional>

#include "engine/audio/AudioSource.h"

namespace KW::audio {

void FadeVolume(engine::AudioSource& source, float to, float seconds,
                std::function<void(engine::AudioSource&)> onComplete = {});
void KillVolumeFades(const engine::AudioSource& source);

}  // namespace KW::audio
