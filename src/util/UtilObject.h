#pragma once
// The common library's object helpers: delayed and conditional calls run as routines on a
// host component (they stop when the host's object is deactivated or destroyed), the scene
// object chores it shares with the game's EX_Object_Component_Behaviour, UI events and
// rectangles, positions, fallbacks and random points.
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
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectTransform.h"
#include "src/util/ObjectChores.h"

namespace KW {

struct UtilObject : detail::ObjectChores {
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

  static std::optional<engine::RoutineHandle> WaitTimelineFinished(engine::Component* host,
                                                                   engine::PlayableDirector* director,
                                                                   Action onComplete);

  // ---- UI ----
  // Activates the object, then calls functor with each of its handlers of kind T.
  template <class T>
  static void SendUiEvent(engine::GameObject* object, const std::function<void(T&)>& functor) {
    if (object == nullptr || !object->IsAlive()) return;
    object->SetActive(true);
    engine::ui::ExecuteEvents::Execute<T>(object, functor);
  }
  template <class T>
  static void SendUiEvent(engine::Component* behaviour, const std::function<void(T&)>& functor) {
    SendUiEvent<T>(behaviour != nullptr && behaviour->IsAlive() ? &behaviour->gameObject() : nullptr, functor);
  }
  // The element's screen rectangle in pixels, measured from the top edge downwards.
  static engine::RectF RectToScreenSpace(const engine::ui::RectTransform& rect);

  // ---- positions ----
  // Of a transform, of a component's object or of an object.
  static void SetLocalPosition(engine::Transform& t, const glm::vec3& p) { t.SetLocalPosition(p); }
  static void SetLocalPosition(engine::Component& c, const glm::vec3& p) { c.transform().SetLocalPosition(p); }
  static void SetLocalPosition(engine::GameObject& o, const glm::vec3& p) { o.transform().SetLocalPosition(p); }
  static void SetGlobalPosition(engine::Transform& t, const glm::vec3& p) { t.SetPosition(p); }
  static void SetGlobalPosition(engine::Component& c, const glm::vec3& p) { c.transform().SetPosition(p); }
  static void SetGlobalPosition(engine::GameObject& o, const glm::vec3& p) { o.transform().SetPosition(p); }
  static glm::vec3 GetLocalPosition(const engine::Transform& t) { return t.localPosition(); }
  static glm::vec3 GetLocalPosition(const engine::Component& c) { return c.transform().localPosition(); }
  static glm::vec3 GetLocalPosition(const engine::GameObject& o) { return o.transform().localPosition(); }
  static glm::vec3 GetGlobalPosition(const engine::Transform& t) { return t.position(); }
  static glm::vec3 GetGlobalPosition(const engine::Component& c) { return c.transform().position(); }
  static glm::vec3 GetGlobalPosition(const engine::GameObject& o) { return o.transform().position(); }
  static glm::vec3 GetPosition(const engine::Transform& t, bool global) {
    return global ? t.position() : t.localPosition();
  }

  static glm::vec3 RotateTo(const glm::vec3& v, const glm::vec3& front);
  static glm::vec3 RotateTo(const glm::vec3& v, const glm::vec3& from, const glm::vec3& to);
  // a when it is live, else b.
  template <class T>
  requires std::derived_from<T, engine::Object>
  static T* LOR(T* a, T* b) { return a != nullptr && a->IsAlive() ? a : b; }
  static std::string LOR(const char* a, std::string_view b) {
    return a == nullptr || *a == '\0' ? std::string(b) : std::string(a);
  }
  static std::string LOR(std::string_view a, std::string_view b) { return std::string(a.empty() ? b : a); }
  static glm::vec2 RandomPoint(const engine::RectF& rect, engine::RandomEngine& rng = engine::Random::Engine());
  static glm::vec2 RandomPoint_PivotCenter(const engine::RectF& rect,
                                           engine::RandomEngine& rng = engine::Random::Engine());
};

}  // namespace KW
