/*
 * Each countdown is its own routine, so with several running the shortest remaining one destroys
 * the object.
 */
#include "src/util/AutoDestroyObject.h"

#include "engine/core/GameObject.h"

namespace ZEB {

void AutoDestroyObject::Awake() {
  if (autoDestroy_sec > 0.f) StartRoutine(ErDestroyAfter(autoDestroy_sec));
}

void AutoDestroyObject::SetAutoDestroySec(float sec) {
  autoDestroy_sec = sec;
  // Unlike Awake, this starts a countdown even for zero or less.
  StartRoutine(ErDestroyAfter(sec));
}

engine::Routine AutoDestroyObject::ErDestroyAfter(float sec) {
  co_await engine::WaitSeconds(sec);
  engine::Destroy(&gameObject());
}

}  // namespace ZEB
