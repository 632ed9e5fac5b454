#pragma once
// Copies of templates (the builders registered with engine::Templates), shared by the common
// library's InstantiateExtenstion and the game's EX_TemplateInst. A parent may be given as a
// transform, a component or an object; a missing or destroyed one puts the copy at the root.
// An unknown template name is logged by engine::Templates and yields none.
#include <cstddef>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace KW::detail {

// A parent given as any of the three, read as its live transform or none.
class ParentRef {
 public:
  ParentRef(std::nullptr_t) {}
  ParentRef(engine::Transform* t) : t_(t != nullptr && t->IsAlive() ? t : nullptr) {}
  ParentRef(engine::Component* c) : t_(c != nullptr && c->IsAlive() ? &c->transform() : nullptr) {}
  ParentRef(engine::GameObject* o) : t_(o != nullptr && o->IsAlive() ? &o->transform() : nullptr) {}
  engine::Transform* get() const { return t_; }

 private:
  engine::Transform* t_ = nullptr;
};

struct TemplateCopies {
  // Under the parent: with worldPositionStays the copy keeps the world placement it has at the
  // root, else its own placement becomes its local one. The copy is built as one unit, so its
  // components are created with the final placement.
  static engine::GameObject* Instantiate(const std::string& templateName, ParentRef parent,
                                         bool worldPositionStays = false);

  // The copy's component of type T (none when the copy has none).
  template <class T>
  static T* Inst(const std::string& templateName, ParentRef parent, bool worldPositionStays = false) {
    return ComponentOf<T>(Instantiate(templateName, parent, worldPositionStays));
  }

 protected:
  // A copy at a world position with no rotation, under the parent (or at the root).
  static engine::GameObject* InstantiateAt(const std::string& templateName, ParentRef parent,
                                           const glm::vec3& position);
  template <class T>
  static T* ComponentOf(engine::GameObject* copy) {
    return copy != nullptr && copy->IsAlive() ? copy->GetComponent<T>() : nullptr;
  }
};

}  // namespace KW::detail
