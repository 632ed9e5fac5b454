/*
 * Plays the key on state entry, negating the flag because Play takes the opposite option.
 */
#include "src/audio/SMBSound.h"

namespace KW {

void SoundOnStateEnter::OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, int) {
  audioSourceKey.Play(!playEvenWhilePlaying);
}

}  // namespace KW
