#pragma once
// The sequence helpers that the common library (IEnumerableExtensions) and the game (EX_Linq)
// both carry, written once. A "sequence" is any range; helpers that return a sequence are
// lazy views (read while walked), the rest work at once. A "none" element is a null pointer
// or an empty handle; for element types without a none, a default value stands for it.
// Out-of-range access (First of an empty list, an index past the end) throws
// std::out_of_range naming the helper.
#include <algorithm>
#include <concepts>
#include <cstddef>
#include <functional>
#include <iterator>
#include <ranges>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "src/math/RandomDraw.h"
#include "src/math/UtilMath.h"
#include "src/util/ConcatView.h"
#include "src/util/FilterView.h"

namespace KW {

namespace seq_detail {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<engine::Ref<T>> : std::true_type {};

template <class T>
struct IsStdFunction : std::false_type {};
template <class R, class... A>
struct IsStdFunction<std::function<R(A...)>> : std::true_type {};

// A missing action: an empty std::function or a null function pointer.
template <class F>
bool IsMissing(const F& f) {
  if constexpr (std::is_pointer_v<F> || IsStdFunction<F>::value) return !f;
  else return false;
}

// The reference itself is missing (a destroyed object still counts as present).
template <class T>
bool IsMissingReference(const T& e) {
  if constexpr (std::is_pointer_v<T>) return e == nullptr;
  else if constexpr (IsRef<T>::value) return e.raw() == nullptr;
  else return false;
}

// None: missing, or for a handle also destroyed.
template <class T>
bool IsNoneElement(const T& e) {
  if constexpr (IsRef<T>::value) return !e;
  else return IsMissingReference(e);
}

template <class R>
using Value = std::ranges::range_value_t<R>;

template <class R>
std::vector<Value<R>> ToVector(R&& seq) {
  std::vector<Value<R>> out;
  for (auto&& e : seq) out.push_back(e);
  return out;
}

template <class C>
int CountOf(const C& c) {
  if constexpr (std::ranges::sized_range<const C>) return static_cast<int>(std::ranges::size(c));
  else {
    int n = 0;
    for (auto it = std::ranges::begin(c); it != std::ranges::end(c); ++it) ++n;
    return n;
  }
}

template <class C>
decltype(auto) At(C& c, int index, const char* helper) {
  if (index < 0 || index >= CountOf(c)) {
    throw std::out_of_range(std::string(helper) + ": index " + std::to_string(index) + " out of range (count " +
                            std::to_string(CountOf(c)) + ")");
  }
  if constexpr (std::ranges::random_access_range<C>) return *(std::ranges::begin(c) + index);
  else return *std::ranges::next(std::ranges::begin(c), index);
}

template <class L, class E>
void RemoveFirstEqual(L& list, const E& e) {
  auto it = std::find(list.begin(), list.end(), e);
  if (it != list.end()) list.erase(it);
}

template <class T>
concept TextLike = std::convertible_to<const T&, std::string_view>;

}  // namespace seq_detail

struct SequenceOps {
  template <class C>
  static bool ContainsIndex(const C& collection, int value) {
    return value >= 0 && value < seq_detail::CountOf(collection);
  }

  // The first element, in sequence order, whose key is the largest (smallest); none when empty.
  template <std::ranges::range R, class F>
  static seq_detail::Value<R> FindMax(R&& seq, F selector) {
    return FindExtreme(seq, selector, std::greater<>());
  }
  template <std::ranges::range R, class F>
  static seq_detail::Value<R> FindMin(R&& seq, F selector) {
    return FindExtreme(seq, selector, std::less<>());
  }

  template <std::ranges::range R, class F, class K>
  static K MaxOrDefault(R&& seq, F selector, K defaultValue) {
    bool any = false;
    K best = defaultValue;
    for (auto&& e : seq) {
      K key = selector(e);
      if (!any || key > best) best = key;
      any = true;
    }
    return best;
  }
  // 0 for an empty sequence.
  template <std::ranges::range R, class F>
  static auto MaxOrDefault(R&& seq, F selector) {
    using K = std::remove_cvref_t<decltype(selector(*std::ranges::begin(seq)))>;
    return MaxOrDefault(seq, selector, K{});
  }

  template <std::ranges::range R>
  static auto NotNull(R&& seq) {
    return Filter(std::forward<R>(seq), [](const auto& e) { return !seq_detail::IsMissingReference(e); });
  }

  template <std::ranges::range R, class... E>
  static auto Concat(R&& seq, E&&... elements) {
    std::vector<seq_detail::Value<R>> tail{std::forward<E>(elements)...};
    return ConcatView(std::forward<R>(seq), std::move(tail));
  }

  template <std::ranges::range R, class... E>
  static auto InsertHead(R&& seq, E&&... elements) {
    std::vector<seq_detail::Value<R>> head{std::forward<E>(elements)...};
    return ConcatView(std::move(head), std::forward<R>(seq));
  }

  template <std::ranges::range R, class P>
  static auto WhereIf(R&& seq, bool flag, P predicate) {
    return Filter(std::forward<R>(seq), [flag, predicate](const auto& e) { return !flag || predicate(e); });
  }

  // Calls action(e), or action(e, i) when the action takes an index; returns the sequence.
  template <std::ranges::range R, class F>
  static R& ForEach(R& seq, F action) {
    if (seq_detail::IsMissing(action)) return seq;
    int i = 0;
    for (auto&& e : seq) {
      if constexpr (std::invocable<F&, decltype(e), int>) action(e, i++);
      else action(e);
    }
    return seq;
  }

  // From the last index down to 0.
  template <std::ranges::random_access_range R, class F>
  static R& RForEach(R& seq, F action) {
    if (seq_detail::IsMissing(action)) return seq;
    for (int i = seq_detail::CountOf(seq) - 1; i >= 0; --i) {
      auto&& e = *(std::ranges::begin(seq) + i);
      if constexpr (std::invocable<F&, decltype(e), int>) action(e, i);
      else action(e);
    }
    return seq;
  }

  // Walks a copy, so the action may change the source; returns the copy.
  template <std::ranges::range R, class F>
  static std::vector<seq_detail::Value<R>> SafeEach(R&& seq, F action) {
    auto copy = seq_detail::ToVector(seq);
    ForEach(copy, action);
    return copy;
  }

  // Every element of seq that passes predicate (all collected first) leaves list, first
  // equal occurrence each.
  template <std::ranges::range R, class L, class P>
  static void Delete(R&& seq, L& list, P predicate) {
    std::vector<seq_detail::Value<R>> doomed;
    for (auto&& e : seq)
      if (predicate(e)) doomed.push_back(e);
    for (const auto& e : doomed) seq_detail::RemoveFirstEqual(list, e);
  }
  template <class L, class P>
  static void Delete(L& list, P predicate) {
    Delete(seq_detail::ToVector(list), list, predicate);
  }

  // Removes every none element.
  template <class L>
  static void Trim(L& list) {
    std::erase_if(list, [](const auto& e) { return seq_detail::IsNoneElement(e); });
  }

  template <std::ranges::range R>
  requires(!seq_detail::TextLike<R>) static bool Empty(R&& seq) {
    return std::ranges::begin(seq) == std::ranges::end(seq);
  }
  static bool Empty(const char* text) { return text == nullptr || *text == '\0'; }
  static bool Empty(std::string_view text) { return text.empty(); }
  static bool IsNullOrEmpty(const char* text) { return Empty(text); }
  static bool IsNullOrEmpty(std::string_view text) { return text.empty(); }

  // For each element of seq, last first (seq is read whole before), its first equal
  // occurrence leaves `from`.
  template <std::ranges::range R, class L>
  static void Clear(R&& seq, L& from) {
    auto all = seq_detail::ToVector(seq);
    for (auto it = all.rbegin(); it != all.rend(); ++it) seq_detail::RemoveFirstEqual(from, *it);
  }

  // A random element; none for an empty sequence.
  template <std::ranges::range R>
  static seq_detail::Value<R> Random(R&& seq, engine::RandomEngine& rng = engine::Random::Engine()) {
    const int count = seq_detail::CountOf(seq);
    if (count == 0) return seq_detail::Value<R>{};
    return seq_detail::At(seq, RandomDraw::Range(rng, 0, count), "Random");
  }

  // A random element other than the one at exceptIndex (when that is a valid index), each
  // equally likely; exceptIndex becomes the index picked.
  template <std::ranges::range R>
  static seq_detail::Value<R> RandomAtExcept(R&& seq, int& exceptIndex,
                                             engine::RandomEngine& rng = engine::Random::Engine()) {
    const int count = seq_detail::CountOf(seq);
    int r;
    if (exceptIndex >= 0 && exceptIndex < count) {
      r = RandomDraw::Range(rng, 0, count - 1);
      if (r >= exceptIndex) ++r;
    } else {
      r = RandomDraw::Range(rng, 0, count);
    }
    seq_detail::Value<R> picked = seq_detail::At(seq, r, "RandomAtExcept");
    exceptIndex = r;
    return picked;
  }

  template <class C>
  static decltype(auto) First(C& collection) {
    return seq_detail::At(collection, 0, "First");
  }
  template <class C>
  static decltype(auto) Last(C& collection) {
    return seq_detail::At(collection, seq_detail::CountOf(collection) - 1, "Last");
  }
  template <class C>
  static auto RemoveHead(C& collection) {
    auto e = First(collection);
    seq_detail::RemoveFirstEqual(collection, e);
    return e;
  }
  // Removes the first element equal to the last one: with duplicates, an earlier copy.
  template <class C>
  static auto RemoveTail(C& collection) {
    auto e = Last(collection);
    seq_detail::RemoveFirstEqual(collection, e);
    return e;
  }
  template <class C, class E>
  static void AddTail(C& collection, E&& e) {
    collection.push_back(std::forward<E>(e));
  }
  template <class C, class E>
  static void AddHead(C& list, E&& e) {
    list.insert(list.begin(), std::forward<E>(e));
  }

  // `times` copies of e, or [make(0), ..., make(times - 1)] for a function of the index.
  template <class E>
  static auto array(int times, const E& e) {
    if constexpr (std::invocable<const E&, int>) {
      std::vector<std::remove_cvref_t<std::invoke_result_t<const E&, int>>> out;
      for (int i = 0; i < times; ++i) out.push_back(e(i));
      return out;
    } else {
      return std::vector<E>(static_cast<std::size_t>(std::max(times, 0)), e);
    }
  }

  // action(i) for i = start .. n - 1, or action() n - start times.
  template <class F>
  static void times(int n, F action, int start = 0) {
    for (int i = start; i < n; ++i) {
      if constexpr (std::invocable<F&, int>) action(i);
      else action();
    }
  }

  template <class C, class V>
  static int IndexOf(const C& array, const V& value) {
    int i = 0;
    for (auto&& e : array) {
      if (e == value) return i;
      ++i;
    }
    return -1;
  }

  // The element `by` places after value (before it for a negative by); none when value is
  // absent or the step leaves the array.
  template <class C, class V>
  static seq_detail::Value<C> GetNext(const C& array, const V& value, int by) {
    const int length = seq_detail::CountOf(array);
    if (length < by) return seq_detail::Value<C>{};
    const int i = IndexOf(array, value);
    if (i == -1 || i + by < 0 || i + by >= length) return seq_detail::Value<C>{};
    return seq_detail::At(array, i + by, "GetNext");
  }

 protected:
  // The in-place shuffle both sets carry, on the generator given.
  template <class L>
  static void ShuffleWith(L& list, engine::SeededRandom& rng) {
    int n = static_cast<int>(list.size());
    while (n > 1) {
      const int k = rng.Next(n);
      --n;
      using std::swap;
      swap(list[k], list[n]);
    }
  }

  // A new list ordered by a fresh random identifier drawn for each element.
  template <std::ranges::range R>
  static std::vector<seq_detail::Value<R>> OrderedByGuid(R&& seq) {
    std::vector<std::pair<std::string, seq_detail::Value<R>>> keyed;
    for (auto&& e : seq) keyed.emplace_back(engine::NewGuid(), e);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<seq_detail::Value<R>> out;
    out.reserve(keyed.size());
    for (auto& [key, e] : keyed) out.push_back(std::move(e));
    return out;
  }

 private:
  template <class R, class F, class Better>
  static seq_detail::Value<R> FindExtreme(R& seq, F& selector, Better better) {
    bool any = false;
    std::remove_cvref_t<decltype(selector(*std::ranges::begin(seq)))> best{};
    for (auto&& e : seq) {
      auto key = selector(e);
      if (!any || better(key, best)) best = key;
      any = true;
    }
    if (any) {
      for (auto&& e : seq)
        if (selector(e) == best) return e;
    }
    return seq_detail::Value<R>{};
  }
};

}  // namespace KW
