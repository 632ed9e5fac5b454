#pragma once
// A fixed registry of 255 slots for the level-wide managers: an element keeps its slot while it
// stays registered, adding and removing allocate nothing and move nothing, and iteration walks
// every slot in index order, yielding empty slots (and destroyed objects) as null.
#include <array>
#include <cstddef>
#include <stdexcept>

#include "engine/core/Object.h"

namespace KW {

template <class T>
class QuickArray255 {
 public:
  static constexpr int MAX = 255;

  int Count() const { return count_; }
  // One past the last taken slot: every slot from here on is empty.
  int SlotsInUse() const { return slotsInUse_; }
  bool IsEmpty() const { return count_ == 0; }

  // Slot i, or null when it is empty or its object was destroyed.
  T* operator[](int i) const {
    if (i < 0 || i >= MAX) throw std::out_of_range("QuickArray255 index out of range");
    return array_[static_cast<std::size_t>(i)].get();
  }

  // The first empty slot at index Count() or later, else the first from 0; throws when full.
  int Add(T* e) {
    for (int i = count_; i < MAX; ++i)
      if (!Occupied(i)) return Put(i, e);
    for (int i = 0; i < count_ && i < MAX; ++i)
      if (!Occupied(i)) return Put(i, e);
    throw std::runtime_error("Creation上限に達したので追加を無視しました。");
  }

  // Empties the first slot (from index 0) holding e; false when none does.
  bool Remove(const T* e) {
    const int i = Find(e);
    if (i < 0) return false;
    Free(i);
    return true;
  }

  // As Remove, returning the removed element (null when none, or when it was destroyed).
  T* RemoveAndTake(const T* e) {
    const int i = Find(e);
    if (i < 0) return nullptr;
    T* taken = array_[static_cast<std::size_t>(i)].get();
    Free(i);
    return taken;
  }

  void Clear() {
    for (auto& s : array_) s.Reset();
    count_ = 0;
    slotsInUse_ = 0;
  }

  // The element of the lowest occupied slot, or null.
  T* FastTake() const {
    for (const auto& s : array_)
      if (T* t = s.get()) return t;
    return nullptr;
  }

  class Iterator {
   public:
    Iterator(const QuickArray255* a, int i) : a_(a), i_(i) {}
    T* operator*() const { return (*a_)[i_]; }
    Iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator!=(const Iterator& o) const { return i_ != o.i_; }

   private:
    const QuickArray255* a_;
    int i_;
  };
  Iterator begin() const { return Iterator(this, 0); }
  Iterator end() const { return Iterator(this, MAX); }

 private:
  // A slot counts as taken while it holds a registration, even if its object died since: the
  // slot is given back only by Remove (or Clear), so indices never shift under the managers.
  bool Occupied(int i) const { return array_[static_cast<std::size_t>(i)].raw() != nullptr; }
  int Find(const T* e) const {
    if (e == nullptr) return -1;
    // Identity by life token too, so a new object at a freed address is never mistaken for it.
    for (int i = 0; i < MAX; ++i) {
      const auto& slot = array_[static_cast<std::size_t>(i)];
      if (slot.raw() == e && slot.life() == e->lifeToken()) return i;
    }
    return -1;
  }
  void Free(int i) {
    array_[static_cast<std::size_t>(i)].Reset();
    --count_;
    while (slotsInUse_ > 0 && !Occupied(slotsInUse_ - 1)) --slotsInUse_;
  }
  int Put(int i, T* e) {
    array_[static_cast<std::size_t>(i)] = engine::Ref<T>(e);
    ++count_;
    if (i >= slotsInUse_) slotsInUse_ = i + 1;
    return i;
  }

  std::array<engine::Ref<T>, MAX> array_{};
  int count_ = 0;
  int slotsInUse_ = 0;
};

}  // namespace KW

namespace ZEB {
template <class T>
using QuickArray255 = KW::QuickArray255<T>;
}  // namespace ZEB
