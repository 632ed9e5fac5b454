#pragma once
// Sound behaviours for states of an animation state machine: SoundOnStateEnter plays its key
// when its state is entered; by default also while the source is already playing (the
// manager's guards still apply).
#include "engine/anim/AnimatorController.h"
#include "src/audio/CustomAudioSource.h"

namespace KW {

class SMBSound : public engine::StateMachineBehaviour {
 public:
  CustomAudioSource audioSourceKey;
  bool playEvenWhilePlaying = true;
};

class SoundOnStateEnter : public SMBSound {
 public:
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
};

}  // namespace KW
