#pragma once
// The common library's object helpers: delayed and conditional calls run as routines on a
// host component (they stop when the host's object is deactivated or destroyed), and scene
// object chores (destroy, parent, enable, activate, positions). The game's copy,
// EX_Object_Component_Behaviour, is the same set.
#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderTypes.h"

namespace KW {

struct UtilObject {
  using Action = std::function<void()>;
  using Wait = engine::detail::WaitAwaiter;

  // ---- delayed and conditional calls ----
  // Nothing (and no call) when the host is missing or inactive; a delay <= 0 calls at once.
  static std::optional<engine::RoutineHandle> DelayCall(engine::Component* host, float delaySec, Action action);
  static std::optional<engine::RoutineHandle> DelayCall(engine::Component* host, Wait wait, Action action);
  static std::optional<engine::RoutineHandle> DelayCall_1F(engine::Component* host, Action action);
  static std::optional<engine::RoutineHandle> DelayCall_2F(engine::Component* host, Action action);
  // The routines themselves, not started.
  static engine::Routine DelayCall(float delaySec, Action action);
  static engine::Routine DelayCall(Wait wait, Action action);
  static engine::Routine DelayCall_1F(Action action);
  static engine::Routine DelayCall_2F(Action action);
  static engine::Routine ErRealtimeDelayCall(float delaySec, Action action);
  // Waits until func holds (tested once per frame), then calls endAction; with no func,
  // calls endAction at once.
  static engine::Routine WaitUntil(std::function<bool()> func, Action endAction);
  static std::optional<engine::RoutineHandle> WaitUntil(engine::Component* host, std::function<bool()> func,
                                                        Action endAction);
  // whileAction runs every frame until the condition holds.
  static std::optional<engine::RoutineHandle> WaitUntil(engine::Component* host, Action whileAction,
                                                        std::function<bool()> func, Action endAction);

  // ---- scene objects and components ----
  static void DestroyInstance(engine::Component* component);  // the component's whole object
  static void DestroyComponent(engine::Component* component);
  static void Destroy(engine::GameObject* object) { engine::Destroy(object); }
  static void DestroyInstance(engine::GameObject* object) { engine::Destroy(object); }
  template <class T>
  static bool HasComponent(const engine::GameObject* object) {
    return object != nullptr && object->IsAlive() && object->GetComponent<T>() != nullptr;
  }
  static engine::GameObject* GetParent(const engine::GameObject* object);
  static engine::GameObject* GetParent(const engine::Component* component);
  static void SetParent(engine::GameObject* child, bool worldPositionStays);
  static void SetParent(engine::Component* child, bool worldPositionStays);
  static void SetParent(engine::GameObject* child, engine::GameObject* parent, bool worldPositionStays);
  static void SetParent(engine::Component* child, engine::Component* parent, bool worldPositionStays);
  static void SetParent(engine::GameObject* child, engine::Component* parent, bool worldPositionStays);
  static void SetParent(engine::Component* child, engine::GameObject* parent, bool worldPositionStays);
  static void SetEnable(engine::Component* behaviour, bool enabled);
  // Live, enabled and on an object active in the hierarchy.
  static bool IsActive(const engine::Component* behaviour);
  static bool GetActive(const engine::GameObject* object);
  static void SetActive(engine::Component* behaviour, bool flg);
  // Only a missing reference counts: a destroyed object is not "truly" null.
  static bool IsTrueNull(const void* object) { return object == nullptr; }

  static void SetLocalPosition(engine::Transform& t, const glm::vec3& p) { t.SetLocalPosition(p); }
  static void SetGlobalPosition(engine::Transform& t, const glm::vec3& p) { t.SetPosition(p); }
  static glm::vec3 GetLocalPosition(const engine::Transform& t) { return t.localPosition(); }
  static glm::vec3 GetGlobalPosition(const engine::Transform& t) { return t.position(); }
  static glm::vec3 GetPosition(const engine::Transform& t, bool global) {
    return global ? t.position() : t.localPosition();
  }

  static glm::vec3 RotateTo(const glm::vec3& v, const glm::vec3& front);
  static glm::vec3 RotateTo(const glm::vec3& v, const glm::vec3& from, const glm::vec3& to);
  // a when it is live, else b.
  template <class T>
    requires std::derived_from<T, engine::Object>
  static T* LOR(T* a, T* b) {
    return a != nullptr && a->IsAlive() ? a : b;
  }
  static std::string LOR(const char* a, std::string_view b) {
    return a == nullptr || *a == '\0' ? std::string(b) : std::string(a);
  }
  static std::string LOR(std::string_view a, std::string_view b) { return std::string(a.empty() ? b : a); }
  static glm::vec2 RandomPoint(const engine::RectF& rect, engine::RandomEngine& rng = engine::Random::Engine());
  static glm::vec2 RandomPoint_PivotCenter(const engine::RectF& rect,
                                           engine::RandomEngine& rng = engine::Random::Engine());
};

}  // namespace KW

namespace ZEB {
// The game's copy of the object helpers: the same operations with the same behaviour.
struct EX_Object_Component_Behaviour : KW::UtilObject {};
}  // namespace ZEB
