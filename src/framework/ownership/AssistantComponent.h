#pragma once
// One part of a multi-part object, reaching its owner (OwnerComponent.h).
#include "engine/core/Component.h"
#include "src/framework/ownership/OwnerComponent.h"

namespace ZEB {

// What a holder needs of any assistant: to be given its owner.
class AssistantComponentBase : public engine::Component {
 public:
  virtual void SetOwner(Hidden::OwnerComponentBase* owner) = 0;
};

template <class T>
class AssistantComponent : public AssistantComponentBase {
 public:
  T* owner() const { return _owner.get(); }
  // Stores the owner taken as a T (an owner of another type stores an empty reference).
  void SetOwner(Hidden::OwnerComponentBase* owner) override { _owner = dynamic_cast<T*>(owner); }

 protected:
  engine::Ref<T> _owner;
};

}  // namespace ZEB
