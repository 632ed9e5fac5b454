#pragma once
// The engine: owns every scene object, runs the frame loop in the fixed order below, hosts the
// routines, and lets the lower layers (physics, tweens, audio, rendering) hook into the frame
// as systems.
//
// One frame:
//   1. input              5. systems' FrameUpdate (tweens, audio pump)
//   2. physics steps      6. LateUpdate
//      (routines waiting  7. systems' Render
//       a step, FixedUpdate, 8. end-of-frame routines, systems' EndOfFrame
//       systems' FixedStep)  9. destroyed objects freed, scene loads take effect
//   3. Update
//   4. routines (frames, seconds, conditions, loads)
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/CachedCast.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace engine {

class FrameStats;

// A process-wide part of the frame (the physics world, the tween runner, the renderer).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual int Order() const { return 0; }  // lower runs first within a phase
  virtual void FixedStep(float /*dt*/) {}  // after every component's FixedUpdate
  virtual void FrameUpdate() {}            // after Update and the routines
  virtual void Render() {}
  virtual void EndOfFrame() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  // State of a run kept outside the engine (statics of the game's layers: the level being
  // played, the play counters' memory, ...) names its reset here; every engine made runs them
  // all, in the order they were added, so that a run starts alike in any process. Returns true,
  // for use in a static initialiser beside the state.
  static bool AddRunStateReset(std::function<void()> reset);

  // Systems, created on first use and kept until the engine ends.
  template <class T>
  T& GetSystem() {
    if (T* s = FindSystem<T>()) return *s;
    auto owned = std::make_unique<T>();
    T& ref = *owned;
    AddSystem(std::move(owned));
    return ref;
  }
  template <class T>
  T* FindSystem() const {
    for (const auto& s : systems_)
      if (auto* t = CachedCast<T>(s.get())) return t;
    return nullptr;
  }
  void AddSystem(std::unique_ptr<EngineSystem> system);

  void SetInputSource(InputSource* source) { input_ = source; }
  // Each frame's wall-clock time goes to `stats`, and each scene's building and first frame
  // (none: not measured).
  void SetFrameStats(FrameStats* stats) { frameStats_ = stats; }
  InputSource* inputSource() const { return input_; }

  // One frame with the given real time passed since the previous one.
  void RunFrame(float realDeltaSeconds);
  // Frames on the virtual clock: 1/targetFrameRate each (headless runs, tests).
  void RunFrames(int count);
  // Runs frames on the virtual clock until the condition holds or maxFrames pass; true if it held.
  bool RunUntil(const std::function<bool()>& condition, int maxFrames);
  // Scene loads asked for since the last frame take effect now instead of at the end of the
  // next frame, so that the next frame already draws them (a window's first frame).
  void ApplySceneLoads();

  void SetApplicationPaused(bool paused);
  bool applicationPaused() const { return paused_; }

  // Routines.
  RoutineHandle StartRoutine(Component& host, Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopRoutinesOf(const Component& host);
  std::size_t RunningRoutineCount() const;

  // Engine internals used by GameObject, Component and SceneManager.
  struct Impl;
  Impl& impl() { return *impl_; }

  // Calls f, logging an exception entry (with who it concerns) if it throws.
  template <class F>
  static void Guarded(const Object* who, F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      ReportHookException(who, e.what());
    }
  }
  static void ReportHookException(const Object* who, const char* what);

 private:
  void RunFrameSteps(float realDeltaSeconds);
  // The scene loads asked for take effect; measured when frame stats are kept.
  void TakeSceneLoads();
  friend class GameObject;
  friend class Component;
  std::unique_ptr<Impl> impl_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  InputSource* input_ = nullptr;
  FrameStats* frameStats_ = nullptr;
  bool paused_ = false;
};

// Builds objects as one unit: components added inside the scope are created (Awake, then
// OnEnable) when the outermost scope ends, after every object of the unit exists and its
// fields are set. Scenes and templates are built inside one.
class ConstructionScope {
 public:
  ConstructionScope();
  ~ConstructionScope();
  ConstructionScope(const ConstructionScope&) = delete;
  ConstructionScope& operator=(const ConstructionScope&) = delete;
};

}  // namespace engine
