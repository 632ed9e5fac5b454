#pragma once
// Sending an event to an object: every live, enabled component of an active object that
// implements the handler kind T is called. A handler that throws is logged (naming it) and
// the others still run.
#include <functional>
#include <vector>

#include "engine/core/CachedCast.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine::ui::ExecuteEvents {

template <class T>
void GetHandlers(GameObject* target, std::vector<T*>& out) {
  out.clear();
  if (!target || !target->IsAlive() || !target->activeInHierarchy()) return;
  for (const auto& c : target->components())
    if (c->IsAlive() && c->enabled())
      if (auto* h = CachedCast<T>(c.get())) out.push_back(h);
}

template <class T>
bool CanHandle(GameObject* target) {
  std::vector<T*> handlers;
  GetHandlers(target, handlers);
  return !handlers.empty();
}

// Calls fn with each handler of kind T on the object; true when there was one.
template <class T>
bool Execute(GameObject* target, const std::function<void(T&)>& fn) {
  std::vector<T*> handlers;
  GetHandlers(target, handlers);
  for (T* h : handlers) {
    auto* who = dynamic_cast<Component*>(h);
    if (who && !who->IsAlive()) continue;  // removed by an earlier handler
    Engine::Guarded(who, [&] { fn(*h); });
  }
  return !handlers.empty();
}

// The object itself or its nearest ancestor with a handler of kind T, or null.
template <class T>
GameObject* GetEventHandler(GameObject* root) {
  for (GameObject* go = root; go; go = go->transform().parent() ? &go->transform().parent()->gameObject() : nullptr)
    if (CanHandle<T>(go)) return go;
  return nullptr;
}

// Sends the event to GetEventHandler<T>(root) and returns that object (or null).
template <class T>
GameObject* ExecuteHierarchy(GameObject* root, const std::function<void(T&)>& fn) {
  GameObject* handler = GetEventHandler<T>(root);
  if (handler) Execute<T>(handler, fn);
  return handler;
}

}  // namespace engine::ui::ExecuteEvents
