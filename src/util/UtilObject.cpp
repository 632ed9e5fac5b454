/*
 * Builds small coroutines that wait and then call an action, and starts them on a host component.
 * The overloads without a host only return the routine; those with one check that the host is
 * active, start the routine and return its handle, or nullopt when nothing was started. The
 * remaining functions forward rectangle, rotation and random point work to the ZEB helpers.
 */
#include "src/util/UtilObject.h"

#include "engine/core/Screen.h"
#include "src/math/EX_Rect.h"
#include "src/math/EX_Vector.h"

namespace KW {
namespace {

// The parameters of these coroutines are taken by value because the body resumes after the caller
// has returned; a reference could dangle by then. An empty action is skipped, since calling an
// empty std::function throws.
engine::Routine ErWaitThenCall(UtilObject::Wait wait, UtilObject::Action action) {
  co_await wait;
  if (action) action();
}

// Suspends once per frame counted, so 2 resumes twice before the call, and a count of 0 would call
// without suspending.
engine::Routine ErFramesThenCall(int frames, UtilObject::Action action) {
  for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
  if (action) action();
}

engine::Routine ErUntilThenCall(std::function<bool()> func, UtilObject::Action endAction) {
  if (func) co_await engine::Until(func);
  if (endAction) endAction();
}

// With an inactive host the routine is dropped unstarted, so its action is never called.
std::optional<engine::RoutineHandle> StartOn(engine::Component* host, engine::Routine routine) {
  if (!UtilObject::IsActive(host)) return std::nullopt;
  return host->StartRoutine(std::move(routine));
}

}  // namespace

std::optional<engine::RoutineHandle> UtilObject::DelayCall(engine::Component* host, float delaySec, Action action) {
  // Checked before the delay, so an inactive host suppresses even an immediate call.
  if (!IsActive(host)) return std::nullopt;
  if (delaySec <= 0.f) {
    if (action) action();
    // Nullopt here means the action has already run, while above it means that it never will; the
    // return value alone does not tell the two apart.
    return std::nullopt;
  }
  return host->StartRoutine(DelayCall(delaySec, std::move(action)));
}

std::optional<engine::RoutineHandle> UtilObject::DelayCall(engine::Component* host, Wait wait, Action action) {
  return StartOn(host, DelayCall(std::move(wait), std::move(action)));
}

std::optional<engine::RoutineHandle> UtilObject::DelayCall_1F(engine::Component* host, Action action) {
  return StartOn(host, DelayCall_1F(std::move(action)));
}

std::optional<engine::RoutineHandle> UtilObject::DelayCall_2F(engine::Component* host, Action action) {
  return StartOn(host, DelayCall_2F(std::move(action)));
}

engine::Routine UtilObject::DelayCall(float delaySec, Action action) {
  return ErWaitThenCall(engine::WaitSeconds(delaySec), std::move(action));
}

engine::Routine UtilObject::DelayCall(Wait wait, Action action) {
  return ErWaitThenCall(std::move(wait), std::move(action));
}

engine::Routine UtilObject::DelayCall_1F(Action action) { return ErFramesThenCall(1, std::move(action)); }
engine::Routine UtilObject::DelayCall_2F(Action action) { return ErFramesThenCall(2, std::move(action)); }

engine::Routine UtilObject::ErRealtimeDelayCall(float delaySec, Action action) {
  return ErWaitThenCall(engine::WaitRealSeconds(delaySec), std::move(action));
}

engine::Routine UtilObject::WaitUntil(std::function<bool()> func, Action endAction) {
  return ErUntilThenCall(std::move(func), std::move(endAction));
}

std::optional<engine::RoutineHandle> UtilObject::WaitUntil(engine::Component* host, std::function<bool()> func,
                                                           Action endAction) {
  return StartOn(host, WaitUntil(std::move(func), std::move(endAction)));
}

std::optional<engine::RoutineHandle> UtilObject::WaitUntil(engine::Component* host, Action whileAction,
                                                           std::function<bool()> func, Action endAction) {
  // Stays empty when func is empty, so that ErUntilThenCall sees no condition and goes straight to
  // endAction, without running whileAction. Wrapping an empty func in the lambda would hide this
  // and throw at the first test.
  std::function<bool()> condition;
  if (func) {
    condition = [whileAction = std::move(whileAction), func = std::move(func)] {
      // Runs ahead of the test, so whileAction is also called on the pass where func turns true,
      // just before endAction.
      if (whileAction) whileAction();
      return func();
    };
  }
  return WaitUntil(host, std::move(condition), std::move(endAction));
}

std::optional<engine::RoutineHandle> UtilObject::WaitTimelineFinished(engine::Component* host,
                                                                      engine::PlayableDirector* director,
                                                                      Action onComplete) {
  // The condition outlives this call, so it holds a Ref and asks it for the director at each test;
  // a captured raw pointer would dangle if the director were destroyed during the wait.
  engine::Ref<engine::PlayableDirector> watched(director);
  return WaitUntil(
      host, [watched] { return IsDone(watched.get()); }, std::move(onComplete));
}

engine::RectF UtilObject::RectToScreenSpace(const engine::ui::RectTransform& rect) {
  return ZEB::EX_Rect::RectToScreenSpace(rect);
}

glm::vec3 UtilObject::RotateTo(const glm::vec3& v, const glm::vec3& front) {
  return ZEB::EX_Vector::RotateTo(v, front);
}

glm::vec3 UtilObject::RotateTo(const glm::vec3& v, const glm::vec3& from, const glm::vec3& to) {
  return ZEB::EX_Vector::RotateTo(v, from, to);
}

glm::vec2 UtilObject::RandomPoint(const engine::RectF& rect, engine::RandomEngine& rng) {
  return ZEB::EX_Rect::RandomPoint(rect, rng);
}

glm::vec2 UtilObject::RandomPoint_PivotCenter(const engine::RectF& rect, engine::RandomEngine& rng) {
  return ZEB::EX_Rect::RandomPoint_PivotCenter(rect, rng);
}

}  // namespace KW
