#pragma once
// A component: one role of a scene object. The engine calls its hooks in the frame order of
// docs/architecture.md; a component that is disabled, or whose object is inactive, gets no
// frame hooks. Every hook is guarded: an exception thrown from one is logged and the frame
// goes on.
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  const std::string& name() const;
  std::string DisplayText() const override;  // "objectName (TypeName)"

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;
  bool awakened() const { return awakened_; }
  bool started() const { return started_; }

  // Lookups forwarded to the scene object.
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  bool CompareTag(const std::string& tag) const;

  // Routines hosted by this component: they stop when it is destroyed or its object is
  // deactivated. Starting one runs it at once up to its first wait.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();

  // Lower runs earlier within every phase of the frame (default 0).
  virtual int ExecutionOrder() const { return 0; }

  // Whether the component belongs to a scene object yet (it does from AddComponent on).
  bool attached() const { return gameObject_ != nullptr; }

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}

  // Contact reports, delivered by the physics layer after each world step (the stays are
  // below, with the per-frame hooks).
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

 private:
  // The per-frame hooks and the per-step stay reports. Override them (with any access); the
  // engine calls them. They are private here so that no override can call these empty ones:
  // the engine notes that a component's hook is the empty one when it first runs, and calls
  // it no more (the physics layer then gathers no contact details for it either).
  virtual void FixedUpdate() { emptyHooks_ |= kFixedUpdateHook; }
  virtual void Update() { emptyHooks_ |= kUpdateHook; }
  virtual void LateUpdate() { emptyHooks_ |= kLateUpdateHook; }
  virtual void OnTriggerStay2D(Collider2D* /*other*/) { emptyHooks_ |= kTriggerStayHook; }
  virtual void OnCollisionStay2D(const Collision2D& /*collision*/) { emptyHooks_ |= kCollisionStayHook; }

  friend class GameObject;
  friend class Engine;
  friend class ContactReporter;
  static constexpr std::uint8_t kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4;
  static constexpr std::uint8_t kTriggerStayHook = 8, kCollisionStayHook = 16;
  // Components attached to objects so far: an object can gain a hook (the physics layer's notes
  // of who takes stays) only when this moves.
  inline static std::uint64_t attachedCount_ = 0;
  std::uint8_t emptyHooks_ = 0;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awakened_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool startQueued_ = false;
  bool merged_ = false;  // in the engine's component list
  bool destroyHooksRun_ = false;
  std::uint64_t sequence_ = 0;  // creation order, the tie-break of ExecutionOrder
};

}  // namespace engine
