#pragma once
// The holder of a multi-part object's assistants (OwnerComponent.h): a field for each, which
// Wire fills.
#include "src/framework/Bases.h"
#include "src/framework/ownership/OwnerComponent.h"

namespace ZEB {

class AssistantHolder : public ZebComponent {
 public:
  // Fills each empty assistant field with a new assistant on the owner's object (see Fill).
  virtual void Wire(Hidden::OwnerComponentBase& /*owner*/) {}

 protected:
  template <class A>
  static void Fill(engine::Ref<A>& field, Hidden::OwnerComponentBase& owner) {
    if (field) return;
    A* assistant = owner.gameObject().AddComponent<A>();
    field = assistant;
    assistant->SetOwner(&owner);
  }
};

}  // namespace ZEB
