#pragma once
// The scene-object and component chores that the common library's UtilObject and the game's
// EX_Object_Component_Behaviour both offer: destroy, parent, enable, activate, timeline state
// and UI colours. One implementation, two names.
#include <concepts>

#include "engine/anim/PlayableDirector.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace KW::detail {

struct ObjectChores {
  static void DestroyInstance(engine::Component* component);  // the component's whole object
  static void DestroyComponent(engine::Component* component);
  static void Destroy(engine::GameObject* object) { engine::Destroy(object); }
  static void DestroyInstance(engine::GameObject* object) { engine::Destroy(object); }
  template <class T>
  static bool HasComponent(const engine::GameObject* object) {
    return object != nullptr && object->IsAlive() && object->GetComponent<T>() != nullptr;
  }

  static engine::GameObject* GetParent(const engine::GameObject* object);  // none at the root
  static engine::GameObject* GetParent(const engine::Component* component);
  // Without a parent: to the scene root.
  static void SetParent(engine::GameObject* child, bool worldPositionStays);
  static void SetParent(engine::Component* child, bool worldPositionStays);
  static void SetParent(engine::GameObject* child, engine::GameObject* parent, bool worldPositionStays);
  static void SetParent(engine::Component* child, engine::Component* parent, bool worldPositionStays);
  static void SetParent(engine::GameObject* child, engine::Component* parent, bool worldPositionStays);
  static void SetParent(engine::Component* child, engine::GameObject* parent, bool worldPositionStays);

  // Renderers, behaviours and colliders have an enabled switch. A component that is none of
  // them (a rigid body, whose switch is `simulated`; a UI layout) or a missing one changes
  // nothing and reports an unreachable assertion with an empty text.
  static void SetEnable(engine::Component* component, bool enabled);
  // The same on the object's component of type T.
  template <class T>
  requires std::derived_from<T, engine::Component>
  static void SetEnable(const engine::Component* component, bool enabled) {
    T* target = component != nullptr && component->IsAlive() ? component->GetComponent<T>() : nullptr;
    SetEnable(static_cast<engine::Component*>(target), enabled);
  }

  // Live and on an object active in the hierarchy.
  static bool IsActive(const engine::Component* behaviour);
  static bool GetActive(const engine::GameObject* object);
  // Sets the object's own active flag, only when it differs.
  static void SetActive(engine::Component* behaviour, bool flg);
  // Only a missing reference counts: a destroyed object is not "truly" null.
  static bool IsTrueNull(const void* object) { return object == nullptr; }

  // Holding at its end (time >= duration) or paused; looping or stopping at its end: paused.
  // A missing or destroyed player will never play again and counts as done.
  static bool IsDone(const engine::PlayableDirector* director);

  // Keeps the colour's red, green and blue.
  static void SetAlpha(engine::ui::Graphic* image, float alpha);
  // The grey (rgb, rgb, rgb, alpha).
  static void SetColor(engine::ui::Graphic* image, float rgb, float alpha);
};

}  // namespace KW::detail
