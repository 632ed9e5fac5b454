#pragma once
// Routines: C++20 coroutines hosted by a component and resumed by the frame loop.
//
//   Routine Blink() {
//     co_await WaitSeconds(0.7f);     // game time: frozen while the time scale is 0
//     co_await WaitRealSeconds(1.f);  // real time
//     co_await NextFrame();
//     co_await Until([&] { return done; });
//     co_await OtherRoutine();        // runs the other routine to its end first
//   }
//   host->StartRoutine(Blink());
//
// A routine written as a lambda keeps pointing at the lambda object: the lambda must outlive
// the routine. Never start `[&]() -> Routine {...}()` on a temporary lambda; write a member
// function (or a free function taking its inputs by value) instead.
#include <cstdint>
#include <functional>
#include <memory>
#include "engine/core/Coroutine.h"

namespace engine {

class AsyncOperation;

enum class WaitKind { None, Frame, ScaledSeconds, RealSeconds, EndOfFrame, FixedStep, Condition, Async };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double target = 0;
    std::uint64_t frame = 0;
    std::uint64_t fixedStep = 0;
    std::function<bool()> condition;
    std::shared_ptr<AsyncOperation> async;
    std::coroutine_handle<promise_type> child;   // the routine this one waits for (not owned)
    std::coroutine_handle<promise_type> parent;  // the routine waiting for this one

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  Handle handle() const { return h_; }
  Handle Release() {
    Handle h = h_;
    h_ = {};
    return h;
  }
  bool valid() const { return static_cast<bool>(h_); }

  // Awaiting a routine runs it as a child: the parent continues when the child ends.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}

 private:
  Handle h_;
};

// Identifies a started routine for StopRoutine; an empty handle stops nothing.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

namespace detail {
struct WaitAwaiter {
  WaitKind kind;
  double amount = 0;
  std::function<bool()> condition;
  std::shared_ptr<AsyncOperation> async;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits the given seconds of game time (scaled by the time scale).
detail::WaitAwaiter WaitSeconds(float seconds);
// Waits the given seconds of real time (unaffected by the time scale).
detail::WaitAwaiter WaitRealSeconds(float seconds);
// Waits until the routine phase of the next frame.
detail::WaitAwaiter NextFrame();
// Waits until the end of the current frame (after rendering).
detail::WaitAwaiter EndOfFrame();
// Waits until the start of the next physics step.
detail::WaitAwaiter NextPhysicsStep();
// Checks the condition once a frame from the next frame on; continues when it holds.
detail::WaitAwaiter Until(std::function<bool()> condition);
// Waits while the condition holds.
detail::WaitAwaiter While(std::function<bool()> condition);
// Waits until a background scene load has finished.
detail::WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> operation);

}  // namespace engine
