/*
 * Passes the name on to the AudioManager, or does nothing without one.
 */
#include "src/audio/AudioAnimationEvent.h"

#include "src/audio/AudioManager.h"

namespace KW {

void AudioAnimationEvent::Play(const std::string& name) {
  if (AudioManager* manager = AudioManager::Ins()) manager->Play(name);
}

}  // namespace KW
