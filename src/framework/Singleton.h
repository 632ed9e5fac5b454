#pragma once
// Component singletons: one live instance of a type at a time, reached through T::Ins(), a
// handle: going through it while no instance is registered raises MissingReferenceError, which
// the frame loop logs before it goes on (a manager missing from a scene is reported, not fatal).
// Registration happens at creation (Awake); a second enabled instance logs an error and removes
// itself (the component only, not its object); destruction clears the registration.
// Derived classes do their creation work in OnCreate and their teardown in OnTeardown
// (calling the base's OnTeardown).
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "src/framework/Bases.h"
#include "src/framework/log/Assert.h"

namespace KW::detail {

inline constexpr std::string_view kDuplicateSingleton = "ジェネリック間違えてない？ コンポーネントが２つあるかも？";

// The registration steps shared by every singleton base. Returns true when `self` became the
// registered instance (the caller then runs OnCreate).
template <class T>
bool Register(engine::Ref<T>& ins, T* self, bool withInstanceText) {
  if (!self->enabled()) return false;
  if (!ins) {
    ins = self;
    return true;
  }
  if (ins.get() != self) {
    std::string text(kDuplicateSingleton);
    if (withInstanceText) text += ": " + ins->DisplayText();
    Assert::UnReachable(text);
    engine::Destroy(self);
  }
  return false;
}

template <class T>
void Unregister(engine::Ref<T>& ins, const T* self) {
  if (ins.raw() == self) ins.Reset();
}

// The singleton behaviour over any component base: registration at creation, Ins(), and the
// teardown that clears it. The bases below are this over each code base's component class.
template <class T, class Base>
class RegisteredAtCreation : public Base {
 public:
  static engine::Ref<T> Ins() { return ins_; }

  void Awake() final {
    if (Register(ins_, static_cast<T*>(this), true)) OnCreate();
  }
  void OnDestroy() final { OnTeardown(); }

 protected:
  virtual void OnCreate() = 0;
  virtual void OnTeardown() { Unregister(ins_, static_cast<const T*>(this)); }

 private:
  static inline engine::Ref<T> ins_;
};

}  // namespace KW::detail

namespace KW {

template <class T>
class SingletonComponent : public detail::RegisteredAtCreation<T, MirafuBehaviour> {};

// A persistent manager: it registers only when InitOnGenerate is called (once, by whoever sets
// the manager up), not at creation.
class DontDestroyManagerBase : public MirafuBehaviour {
 public:
  virtual void InitOnGenerate() = 0;
};

template <class T>
class DontDestroyManager : public DontDestroyManagerBase {
 public:
  static engine::Ref<T> Ins() { return ins_; }
  void InitOnGenerate() override {
    if (detail::Register(ins_, static_cast<T*>(this), false)) OnCreate();
  }
  void OnDestroy() final { OnTeardown(); }

 protected:
  virtual void OnCreate() = 0;
  virtual void OnTeardown() { detail::Unregister(ins_, static_cast<const T*>(this)); }

 private:
  static inline engine::Ref<T> ins_;
};

}  // namespace KW

namespace ZEB {

template <class T>
class SingletonComponent : public KW::detail::RegisteredAtCreation<T, ZebComponent> {};

}  // namespace ZEB
