/*
 * Lets coroutines wait in stages: each wait helper returns an awaiter that, on co_await, writes
 * what the routine waits for into its promise, for the frame loop to check. Awaiting another
 * Routine links parent and child through their promises and starts the child at once. A Routine
 * owns its coroutine frame and destroys it unless the handle was released.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// The exception stops here instead of leaving resume(). The routine then reaches its final suspend
// and counts as done, so a parent awaiting it can go on.
void Routine::promise_type::unhandled_exception() {
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    Log::Exception(std::string("routine: ") + e.what());
  } catch (...) {
    Log::Exception("routine: unknown exception");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

bool Routine::await_suspend(Handle parent) {
  h_.promise().parent = parent;
  parent.promise().child = h_;
  h_.resume();
  if (h_.done()) {
    parent.promise().child = {};
    return false;  // the child ended at once: the parent goes on
  }
  return true;
}

namespace detail {
void WaitAwaiter::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  const Time::State& t = Time::Internal();
  p.wait = kind;
  p.frame = t.frameCount;
  p.fixedStep = t.fixedStepCount;
  p.condition = condition;
  p.async = async;
  // The target is a point on the clock, not a duration: WaitSeconds(0.5) at time 10 stores 10.5.
  // Other kinds leave the target of an earlier wait in place.
  if (kind == WaitKind::ScaledSeconds) p.target = t.time + amount;
  if (kind == WaitKind::RealSeconds) p.target = t.realtime + amount;
}
}  // namespace detail

detail::WaitAwaiter WaitSeconds(float s) { return {WaitKind::ScaledSeconds, s, {}, {}}; }
detail::WaitAwaiter WaitRealSeconds(float s) { return {WaitKind::RealSeconds, s, {}, {}}; }
detail::WaitAwaiter NextFrame() { return {WaitKind::Frame, 0, {}, {}}; }
detail::WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0, {}, {}}; }
detail::WaitAwaiter NextPhysicsStep() { return {WaitKind::FixedStep, 0, {}, {}}; }
detail::WaitAwaiter Until(std::function<bool()> c) { return {WaitKind::Condition, 0, std::move(c), {}}; }
detail::WaitAwaiter While(std::function<bool()> c) {
  return {WaitKind::Condition, 0, [c = std::move(c)] { return !c(); }, {}};
}
detail::WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> op) { return {WaitKind::Async, 0, {}, std::move(op)}; }

}  // namespace engine
