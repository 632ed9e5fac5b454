/*
 * Forwards a component's lookups to its scene object and its routine calls to the current Engine,
 * and turns changes of the enabled flag into hook calls. The lookups dereference gameObject_
 * unchecked, so they need an attached component.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/EngineImpl.h"
#include "engine/core/GameObject.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
std::string Component::DisplayText() const { return gameObject_->name() + " (" + TypeName() + ")"; }
bool Component::CompareTag(const std::string& tag) const { return gameObject_->CompareTag(tag); }

bool Component::isActiveAndEnabled() const {
  // The null test precedes the dereference, so this may be asked before attachment.
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && IsAlive();
}

void Component::SetEnabled(bool on) {
  if (on == enabled_) return;
  // Set before the hooks run, so a hook that reads enabled() sees the new value.
  enabled_ = on;
  // Before Awake, or under an inactive object, only the flag changes.
  if (!IsAlive() || !awakened_ || !gameObject_->activeInHierarchy()) return;
  Engine::Impl& m = EngineState();
  if (on) m.CallEnable(this);
  else m.CallDisable(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return Engine::Current().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
  if (handle) Engine::Current().StopRoutine(handle);
  handle = {};
}

void Component::StopAllRoutines() { Engine::Current().StopRoutinesOf(*this); }

}  // namespace engine
