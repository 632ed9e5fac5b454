#pragma once
// dynamic_cast remembered by the dynamic type of what is cast: for one complete class the
// offset to a given base (or cross-cast interface) never changes, so after the first cast of
// each class a lookup costs a hash probe instead of a walk of the class tree with its name
// comparisons. The frame's many component and system lookups go through it.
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
  thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
  const std::type_info* type = &typeid(*from);
  using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
  auto* base = reinterpret_cast<Byte*>(from);
  if (auto it = offsets.find(type); it != offsets.end()) {
    if (it->second == kNotA) return nullptr;
    return reinterpret_cast<T*>(const_cast<char*>(base + it->second));
  }
  T* cast = dynamic_cast<T*>(from);
  offsets.emplace(type, cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(base) : kNotA);
  return cast;
}

}  // namespace engine
