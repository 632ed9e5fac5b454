#pragma once
// The common library's template copies, and fast instances: copies that remember their
// template and are registered with the scene's FastInstManager (when there is one) until they
// are released. Release hands the object and its template to _FastDestroy, which leaves the
// object in the scene as it is.
#include <concepts>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "src/util/FastInstManager.h"
#include "src/util/IFastInst.h"
#include "src/util/TemplateCopies.h"

namespace KW {

struct InstantiateExtenstion : detail::TemplateCopies {
  // A copy of the template made a fast instance (see _FastInst).
  template <class T>
  static T* FastInst(const std::string& templateName, detail::ParentRef parent, bool worldPositionStays = false) {
    return _FastInst<T>(templateName, Instantiate(templateName, parent, worldPositionStays));
  }

  // The copy's T component. A fast instance (T implements IFastInst) is registered, then
  // learns its template; any other component is an effect (the engine's stand-in for a
  // particle system) recorded in dicPaS with its template. None when the copy has no T.
  template <class T>
  requires std::derived_from<T, engine::Component>
  static T* _FastInst(const std::string& templateName, engine::GameObject* copy) {
    T* c = ComponentOf<T>(copy);
    if (c == nullptr) return nullptr;
    FastInstManager* manager = FastInstManager::Ins();
    if constexpr (std::derived_from<T, IFastInst>) {
      // Registered first: a copy that releases itself at once must not stay registered.
      if (manager != nullptr) manager->Add(c);
      c->SetSourcePf(templateName);
    } else {
      if (manager != nullptr) manager->AddParticle(c, templateName);
    }
    return c;
  }

  // Unregisters a live fast instance, puts it back at its parent's origin with no rotation and
  // releases it.
  template <class T>
  requires std::derived_from<T, engine::Component> && std::derived_from<T, IFastInst>
  static void FastDestroy_Ex(T* c) {
    if (c == nullptr || !c->IsAlive()) return;
    if (FastInstManager* manager = FastInstManager::Ins()) manager->Remove(c);
    c->transform().SetLocalPosition(glm::vec3(0.f));
    c->transform().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    _FastDestroy(&c->gameObject(), c->SourcePf());
  }

  // Unregisters and releases the fast instance on c's object, as it stands; nothing when the
  // object has none.
  template <class T>
  requires std::derived_from<T, engine::Component>
  static void FastDestroy_ExByIFI(T* c) {
    if (c == nullptr || !c->IsAlive()) return;
    IFastInst* instance = c->gameObject().template GetComponent<IFastInst>();
    if (instance == nullptr) return;
    if (FastInstManager* manager = FastInstManager::Ins()) manager->Remove(instance);
    _FastDestroy(&c->gameObject(), instance->SourcePf());
  }

  static void FastDestroyParticle(engine::Component* system, const std::string& sourceTemplate);

  // The release step: released objects stay in the scene unchanged.
  static void _FastDestroy(engine::GameObject* object, const std::string& sourceTemplate);
};

}  // namespace KW
