#include "src/audio/SMBSound.h"

namespace KW {

void SoundOnStateEnter::OnStateEnter() { audioSourceKey.Play(!playEvenWhilePlaying); }

}  // namespace KW
