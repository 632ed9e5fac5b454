/*
 * Carries out the state-entry actions and registers a factory for each under the name used in
 * JSON. A behaviour keeps no reference to its target: it acts on the animator handed to
 * OnStateEnter.
 */
#include "src/ui/anim/StateBehaviours.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "src/ui/anim/LerpAnimation.h"
#include "src/util/InstantiateExtenstion.h"

namespace KW {

void DisableOnEnter::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  animator.SetEnabled(false);
}

void InactiveOnEnter::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  // The flags are inverted: true switches off, while false actively switches on, even if the
  // animator or object was off before.
  animator.SetEnabled(!SetEnableFalse);
  animator.gameObject().SetActive(!SetActiveFalse);
}

void FastDestroyOnEnter::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  InstantiateExtenstion::FastDestroy_ExByIFI(&animator);
}

// Destroys the whole object, not just its animator.
void smb::KillMe::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  engine::Destroy(&animator.gameObject());
}

void RegisterAnimationHelpers() {
  using engine::StateBehaviours;
  StateBehaviours::Register("DisableOnEnter", [](const nlohmann::json&) { return std::make_unique<DisableOnEnter>(); });
  StateBehaviours::Register("InactiveOnEnter", [](const nlohmann::json& j) {
    auto b = std::make_unique<InactiveOnEnter>();
    // A field left out of the JSON counts as true, matching the member's initial value; keep the
    // two in step.
    b->SetActiveFalse = j.value("SetActiveFalse", true);
    b->SetEnableFalse = j.value("SetEnableFalse", true);
    return b;
  });
  StateBehaviours::Register("FastDestroyOnEnter",
                            [](const nlohmann::json&) { return std::make_unique<FastDestroyOnEnter>(); });
  StateBehaviours::Register("KillMe", [](const nlohmann::json&) { return std::make_unique<smb::KillMe>(); });
  LerpAnimation::RegisterClipProperty();
}

}  // namespace KW
