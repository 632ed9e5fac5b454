#pragma once
// The base of every scene object, component and data asset, and the weak handle `Ref<T>`
// through which everything refers to them. A destroyed object reads as none through every
// handle from the moment it is destroyed, although its memory lives to the end of the frame.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

struct LifeToken {
  bool alive = true;
};

// Thrown when code goes through an empty or destroyed handle. The frame loop catches it
// around every hook, logs it as an exception entry and carries on with the next component.
class MissingReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Object {
 public:
  Object();
  // An object that shares another's life (a transform lives and dies with its scene object).
  explicit Object(std::shared_ptr<LifeToken> sharedLife);
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  bool IsAlive() const { return life_->alive; }
  const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }
  std::uint64_t GetInstanceID() const { return id_; }
  // How many objects have been destroyed so far: a system that keeps lists of components
  // sweeps the dead out of them only when this moved.
  static std::uint64_t DestroyedCount() { return destroyedCount_; }

  // The short class name of the run-time type ("StretchAnimal"), namespaces removed.
  std::string TypeName() const;
  // The text form used in log lines: "name (TypeName)".
  virtual std::string DisplayText() const;

 protected:
  void MarkDestroyed() {
    if (life_->alive) ++destroyedCount_;
    life_->alive = false;
  }
  friend void MarkObjectDestroyed(Object& object);

 private:
  inline static std::uint64_t destroyedCount_ = 0;
  std::shared_ptr<LifeToken> life_;
  std::uint64_t id_;
};

// Engine internal: makes every handle to the object read as none.
void MarkObjectDestroyed(Object& object);

// Demangled short name of a type ("KW::SDebug" -> "SDebug").
std::string ShortTypeName(const std::type_info& type);

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p), life_(p ? p->lifeToken() : nullptr) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : ptr_(other.raw()), life_(other.life()) {}

  // The target, or null once it is destroyed.
  T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const {
    T* p = get();
    if (!p) throw MissingReferenceError("the object has been destroyed or was never set");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  // Reads as the target, or null once destroyed, wherever a plain pointer is wanted.
  operator T*() const { return get(); }
  bool IsAlive() const { return get() != nullptr; }

  // Identity of the target even after destruction (for "is this the same one" tests).
  T* raw() const { return ptr_; }
  const std::shared_ptr<LifeToken>& life() const { return life_; }
  void Reset() {
    ptr_ = nullptr;
    life_.reset();
  }

  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }

  // Destroyed and empty handles compare equal to each other and to null.
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  template <class U>
  requires(std::is_same_v<U, T> && !std::is_const_v<T>) friend bool operator==(const Ref& a, U* b) {
    return a.get() == b;
  }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> life_;
};

// True for a null pointer or a destroyed object.
inline bool IsNone(const Object* o) { return o == nullptr || !o->IsAlive(); }
template <class T>
bool IsNone(const Ref<T>& r) {
  return !r;
}

}  // namespace engine
