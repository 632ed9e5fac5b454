#pragma once
// dynamic_cast remembered by the dynamic type of what is cast: for one complete class the
// offset to a given base (or cross-cast interface) never changes, so after the first cast of
// each class a lookup costs a probe of a small direct-mapped table (falling back to a hash
// map on a clash) instead of a walk of the class tree with its name comparisons. The frame's
// many component and system lookups go through it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

namespace engine {

template <class T, class From>
T* CachedCast(From* from) {
  static_assert(std::is_polymorphic_v<From>);
  if (!from) return nullptr;
  constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
  struct Recent {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
  };
  // A lookup over an object's components meets a handful of classes over and over; the
  // table keeps the latest one per slot so those skip the hash map's division and chains.
  constexpr std::size_t kRecentSlots = 32;
  thread_local std::array<Recent, kRecentSlots> recent{};
  thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
  const std::type_info* type = &typeid(*from);
  using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
  auto* base = reinterpret_cast<Byte*>(from);
  const auto toResult = [base](std::ptrdiff_t offset) -> T* {
    if (offset == kNotA) return nullptr;
    return reinterpret_cast<T*>(const_cast<char*>(base + offset));
  };
  // type_info objects are at least pointer-aligned; the bits above the alignment spread them.
  Recent& slot = recent[(reinterpret_cast<std::uintptr_t>(type) / alignof(std::type_info)) % kRecentSlots];
  if (slot.type == type) return toResult(slot.offset);
  std::ptrdiff_t offset;
  if (auto it = offsets.find(type); it != offsets.end()) {
    offset = it->second;
  } else {
    T* cast = dynamic_cast<T*>(from);
    offset = cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(base) : kNotA;
    offsets.emplace(type, offset);
  }
  slot = {type, offset};
  return toResult(offset);
}

}  // namespace engine
