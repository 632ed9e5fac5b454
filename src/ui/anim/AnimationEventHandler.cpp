/*
 * Links an animator with game code in both directions: named animation events are passed to
 * OnStart, OnEnd or OnEvent, and triggers and integers are sent to the animator while it is
 * active. It also answers whether a layer is idle, so callers can tell when an animation has
 * finished.
 */
#include "src/ui/anim/AnimationEventHandler.h"

#include "engine/core/GameObject.h"
#include "src/util/UtilObject.h"

namespace KW {

namespace {
// Either the tag or the state's name is enough, so several states can count as idle by sharing the
// tag.
bool IdleState(const engine::Animator& a, int layer) {
  const auto info = a.GetCurrentAnimatorStateInfo(layer);
  return info.IsTag("Idle") || info.IsName("Idle");
}
}  // namespace

AnimationEventHandler::AnimationEventHandler() {
  onStart.Add([](const std::string&) {});
  onEnd.Add([](const std::string&) {});
  onEvent.Add([](const std::string&) {});
}

void AnimationEventHandler::Awake() { animator = GetComponent<engine::Animator>(); }

bool AnimationEventHandler::OnAnimationEvent(const engine::AnimationEvent& e) {
  if (e.functionName == "OnStart") OnStart(e.stringParameter);
  else if (e.functionName == "OnEnd") OnEnd(e.stringParameter);
  else if (e.functionName == "OnEvent") OnEvent(e.stringParameter);
  else return false;
  return true;
}

// A call for an inactive animator is dropped, not kept for later.
void AnimationEventHandler::SetTrigger(int index) {
  if (UtilObject::IsActive(animator.get())) animator->SetTrigger(index);
}
void AnimationEventHandler::SetTrigger(std::string_view key) {
  if (UtilObject::IsActive(animator.get())) animator->SetTrigger(key);
}
void AnimationEventHandler::SetInt(std::string_view key, int value) {
  if (UtilObject::IsActive(animator.get())) animator->SetInteger(key, value);
}
void AnimationEventHandler::SetInt(int id, int value) {
  if (UtilObject::IsActive(animator.get())) animator->SetInteger(id, value);
}

bool AnimationEventHandler::IsIdling(int layerIndex) const {
  const engine::Animator* a = animator.get();
  // An inactive animator counts as idle, so code waiting for idle does not hang on it.
  if (!UtilObject::IsActive(a)) return true;
  // The current state can still be Idle while a transition out of it runs, so the coming clips are
  // checked as well.
  return IdleState(*a, layerIndex) && a->GetNextAnimatorClipInfo(layerIndex).empty();
}

bool AnimatorExtention::IsIdling(const engine::Animator* a, int layerIndex) {
  if (!UtilObject::IsActive(a)) return true;
  if (a->IsInTransition(layerIndex)) return false;
  return IdleState(*a, layerIndex);
}

bool AnimatorExtention::IsIdling(const engine::Animator* a, int layerIndex, const std::vector<std::string>& triggers) {
  if (!UtilObject::IsActive(a)) return true;
  // A trigger that is set but not yet used may still move the state machine out of Idle, so the
  // answer is no until it is consumed.
  for (const auto& t : triggers)
    if (a->IsParameterSet(t)) return false;
  return IsIdling(a, layerIndex);
}

bool AnimatorExtention::IsIdling(const engine::Animator* a, std::string_view trigger, int layerIndex) {
  if (!UtilObject::IsActive(a)) return true;
  if (a->IsParameterSet(trigger)) return false;
  return IsIdling(a, layerIndex);
}

}  // namespace KW
