/*
 * Replaces the base's effect playback with music requests; onPlay is not called here.
 */
#include "src/audio/MirafuBGM.h"

namespace KW {

void MirafuBGM::Play() { audioSourceKey.PlayBgm(fadeTime); }

void MirafuBGM::OnDisable() { audioSourceKey.StopBgm(fadeTime); }

}  // namespace KW
