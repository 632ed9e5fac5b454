#pragma once
// The owner / holder / assistant pattern: a multi-part scene object has one owner component
// that reaches its assistant components through a holder component. Templates wire them by
// calling OwnerComponent<H>::Generate() after the owner is added (the holder's Wire lists its
// assistant fields), which has the same result as wiring them by hand.
#include "engine/core/GameObject.h"
#include "src/framework/Bases.h"
#include "src/framework/Singleton.h"

namespace ZEB {

class AssistantComponentBase;

namespace Hidden {
class OwnerComponentBase : public ZebComponent {
 public:
  // The holder as a plain object (its reserved-looking name is the one the authoring tools use).
  virtual engine::Object* ___AH___() = 0;
};
}  // namespace Hidden

class AssistantComponentBase : public engine::Component {
 public:
  virtual void SetOwner(Hidden::OwnerComponentBase* owner) = 0;
};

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

template <class T>
class AssistantComponent : public AssistantComponentBase {
 public:
  T* owner() const { return _owner.get(); }
  // Stores the owner taken as a T (an owner of another type stores an empty reference).
  void SetOwner(Hidden::OwnerComponentBase* owner) override { _owner = dynamic_cast<T*>(owner); }

 protected:
  engine::Ref<T> _owner;
};

// An owner that is also its type's single instance.
template <class T, class K>
class SingletonOwnerComponent : public KW::detail::RegisteredAtCreation<T, OwnerComponent<K>> {};

}  // namespace ZEB

namespace KW {

template <class T>
class Assistant {
 public:
  explicit Assistant(T* owner) : owner_(owner) {}
  T* owner() const { return owner_; }

 private:
  T* owner_;
};

template <class T>
class SAssistant {
 public:
  virtual ~SAssistant() = default;
  T* owner() const { return owner_.get(); }
  void SetOwner(T* owner) {
    owner_ = owner;
    OnSetOwner();
  }

 protected:
  virtual void OnSetOwner() = 0;

 private:
  engine::Ref<T> owner_;
};

template <class T>
class SerializableAssistant {
 public:
  virtual ~SerializableAssistant() = default;
  T* owner() const { return owner_.get(); }
  virtual void SetOwner(T* owner) {
    owner_ = owner;
    OnSetOwner();
  }

 protected:
  virtual void OnSetOwner() {}

 private:
  engine::Ref<T> owner_;
};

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
