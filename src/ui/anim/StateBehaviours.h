#pragma once
// State-machine behaviours that act on the state machine's own object when their state is
// entered: disable the state machine, switch the state machine and the object off, release the
// object through the fast-instance registry, destroy the object.
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"

namespace KW {

class DisableOnEnter : public engine::StateMachineBehaviour {
 public:
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override;
};

class InactiveOnEnter : public engine::StateMachineBehaviour {
 public:
  bool SetActiveFalse = true;
  bool SetEnableFalse = true;
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override;
};

// Releases the state machine's object through the fast-instance registry (nothing when the
// object has no fast-instance component).
class FastDestroyOnEnter : public engine::StateMachineBehaviour {
 public:
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override;
};

// The state-machine KillMe; the scene component of the same name lives in src/framework.
namespace smb {
class KillMe : public engine::StateMachineBehaviour {
 public:
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override;
};
}  // namespace smb

// Makes these behaviours (and LerpAnimation's clip property) known to controllers read from
// JSON: "DisableOnEnter", "InactiveOnEnter" (fields SetActiveFalse, SetEnableFalse),
// "FastDestroyOnEnter", "KillMe". Safe to call more than once.
void RegisterAnimationHelpers();

}  // namespace KW
