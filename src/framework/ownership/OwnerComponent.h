#pragma once
// The owner / holder / assistant pattern: a multi-part scene object has one owner component
// that reaches its assistant components (AssistantComponent.h) through a holder component
// (AssistantHolder.h). Templates wire them by calling OwnerComponent<H>::Generate() after the
// owner is added (the holder's Wire lists its assistant fields), which has the same result as
// wiring them by hand.
#include "engine/core/GameObject.h"
#include "src/framework/Bases.h"

namespace ZEB {

namespace Hidden {
// What the holder and the assistants know of an owner, whatever its holder type.
class OwnerComponentBase : public ZebComponent {
 public:
  // The holder as a plain object (its reserved-looking name is the one the authoring tools use).
  virtual engine::Object* ___AH___() = 0;
};
}  // namespace Hidden

template <class T>
class OwnerComponent : public Hidden::OwnerComponentBase {
 public:
  T* aHolder() const { return _aHolder.get(); }
  void SetHolder(T* holder) { _aHolder = holder; }
  engine::Object* ___AH___() override {
    TrySetC();
    return _aHolder.get();
  }
  // Takes the holder of the same object, adding one when there is none.
  void TrySetC() {
    if (_aHolder) return;
    T* h = gameObject().template GetComponent<T>();
    _aHolder = h ? h : gameObject().template AddComponent<T>();
  }
  // Adds and wires every missing assistant of the holder.
  void Generate() {
    TrySetC();
    _aHolder->Wire(*this);
  }

 protected:
  engine::Ref<T> _aHolder;
};

}  // namespace ZEB
