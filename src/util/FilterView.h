#pragma once
// Filter(seq, predicate): the elements the predicate accepts, read lazily while walked. It is
// std::views::filter where the standard library has it, and a small view of the same kind where
// it does not (the WebAssembly toolchain's libc++).
#include <functional>
#include <iterator>
#include <ranges>
#include <utility>
#include <version>

namespace KW {

#if defined(__cpp_lib_ranges)

template <std::ranges::viewable_range R, class P>
auto Filter(R&& seq, P predicate) {
  return std::views::filter(std::forward<R>(seq), std::move(predicate));
}

#else

template <std::ranges::view V, class P>
class FilterView : public std::ranges::view_interface<FilterView<V, P>> {
 public:
  FilterView(V base, P predicate) : base_(std::move(base)), predicate_(std::move(predicate)) {}

  class iterator {
   public:
    using value_type = std::ranges::range_value_t<V>;
    using difference_type = std::ptrdiff_t;

    iterator() = default;
    iterator(FilterView* owner, std::ranges::iterator_t<V> at) : owner_(owner), at_(std::move(at)) { Skip(); }
    decltype(auto) operator*() const { return *at_; }
    iterator& operator++() {
      ++at_;
      Skip();
      return *this;
    }
    iterator operator++(int) {
      iterator old = *this;
      ++*this;
      return old;
    }
    bool operator==(const iterator& other) const { return at_ == other.at_; }
    bool operator==(std::default_sentinel_t) const { return at_ == std::ranges::end(owner_->base_); }

   private:
    void Skip() {
      while (at_ != std::ranges::end(owner_->base_) && !std::invoke(owner_->predicate_, *at_)) ++at_;
    }
    FilterView* owner_ = nullptr;
    std::ranges::iterator_t<V> at_{};
  };

  iterator begin() { return iterator(this, std::ranges::begin(base_)); }
  std::default_sentinel_t end() { return {}; }

 private:
  V base_;
  P predicate_;
};

template <std::ranges::viewable_range R, class P>
auto Filter(R&& seq, P predicate) {
  return FilterView<std::views::all_t<R>, P>(std::views::all(std::forward<R>(seq)), std::move(predicate));
}

#endif

}  // namespace KW
