#pragma once
// Sound behaviours for states of an animation state machine: SoundOnStateEnter plays its key
// when its state is entered; by default also while the source is already playing (the
// manager's guards still apply).
#include "src/audio/CustomAudioSource.h"

namespace KW {

class SMBSound {
 public:
  virtual ~SMBSound() = default;
  CustomAudioSource audioSourceKey;
  bool playEvenWhilePlaying = true;
};

class SoundOnStateEnter : public SMBSound {
 public:
  virtual void OnStateEnter();
};

}  // namespace KW
