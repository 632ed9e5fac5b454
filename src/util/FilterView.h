/*
 * Drops rejected elements during the walk instead of building a list. The view holds the sequence
 * and the predicate; its iterator points back at the view, so the view must stay in place while it
 * is walked.
 */
#pragma once
// Filter(seq, predicate): the elements the predicate accepts, read lazily while walked. A small
// view on plain begin/end (src/util/ConcatView.h tells why), alike with every toolchain.
#include <functional>
#include <iterator>
#include <utility>

#include "src/util/ConcatView.h"

namespace KW {

template <class S, class P>
class FilterView {
 public:
  FilterView(S&& source, P predicate) : source_(std::forward<S>(source)), predicate_(std::move(predicate)) {}

  class iterator {
   public:
    using value_type = std::iter_value_t<view_detail::Iterator<S>>;
    using difference_type = std::ptrdiff_t;

    iterator() = default;
    // Moves to the first accepted element at once, so begin() may already run the predicate many
    // times. For 1, 2, 3, 4 and an "is even" test it starts on 2, then steps to 4, then to the
    // end.
    explicit iterator(FilterView* owner) : owner_(owner), at_(std::begin(owner->source_.get())) { SkipFailing(); }

    decltype(auto) operator*() const { return *at_; }
    iterator& operator++() {
      ++at_;
      SkipFailing();
      return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(std::default_sentinel_t) const { return at_ == std::end(owner_->source_.get()); }

   private:
    void SkipFailing() {
      while (at_ != std::end(owner_->source_.get()) && !std::invoke(owner_->predicate_, *at_)) ++at_;
    }
    FilterView* owner_ = nullptr;
    view_detail::Iterator<S> at_{};
  };

  iterator begin() { return iterator(this); }
  std::default_sentinel_t end() { return {}; }

 private:
  view_detail::Held<S> source_;
  P predicate_;
};

// For a named sequence R deduces to an lvalue reference, for a temporary to a plain type.
template <class R, class P>
FilterView(R&&, P) -> FilterView<R, P>;

template <class R, class P>
auto Filter(R&& seq, P predicate) {
  return FilterView<R, P>(std::forward<R>(seq), std::move(predicate));
}

}  // namespace KW
