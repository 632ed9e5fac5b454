#pragma once
// A behaviour that works on one component of its object, its owner: given, or the first of its
// type on the object (SetOwnerAutomatically).
#include "engine/core/GameObject.h"
#include "src/framework/Bases.h"

namespace KW {

template <class T>
class AssistantBehaviour : public MirafuBehaviour {
 public:
  T* owner() const { return _owner.get(); }
  void SetOwner(T* owner) { _owner = owner; }
  void SetOwnerAutomatically() { _owner = gameObject().template GetComponent<T>(); }
  bool IsAnyOwner() const { return static_cast<bool>(_owner); }

 protected:
  engine::Ref<T> _owner;
};

}  // namespace KW
