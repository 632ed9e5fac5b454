#pragma once
// A lazy view of one range followed by another (and, in view_detail, how the lazy views hold
// their sources): nothing is copied; the ranges are read only while the view is walked. A named
// range is held by reference, a temporary one is kept in the view.
//
// It stands on plain begin/end rather than the standard range adaptors, which Clang 14 cannot
// compile with the GCC 12 library and the WebAssembly toolchain's libc++ lacks.
#include <iterator>
#include <type_traits>
#include <utility>

namespace KW {

namespace view_detail {

// The source of a view: `S` is `T&` for a named range (held by reference) or `T` for a
// temporary (kept).
template <class S>
class Held {
 public:
  explicit Held(S&& range) : range_(std::move(range)) {}
  S& get() { return range_; }

 private:
  S range_;
};

template <class T>
class Held<T&> {
 public:
  explicit Held(T& range) : range_(&range) {}
  T& get() { return *range_; }

 private:
  T* range_;
};

template <class S>
using Iterator = decltype(std::begin(std::declval<std::remove_reference_t<S>&>()));
template <class S>
using Sentinel = decltype(std::end(std::declval<std::remove_reference_t<S>&>()));

}  // namespace view_detail

template <class A, class B>
class ConcatView {
 public:
  using reference = std::common_reference_t<std::iter_reference_t<view_detail::Iterator<A>>,
                                            std::iter_reference_t<view_detail::Iterator<B>>>;
  using value_type = std::remove_cvref_t<reference>;

  ConcatView(A&& a, B&& b) : a_(std::forward<A>(a)), b_(std::forward<B>(b)) {}

  class iterator {
   public:
    using value_type = ConcatView::value_type;
    using difference_type = std::ptrdiff_t;

    iterator() = default;
    explicit iterator(ConcatView* owner) : owner_(owner), a_(std::begin(owner->a_.get())) { SkipEmptyFirst(); }

    reference operator*() const { return inB_ ? static_cast<reference>(*b_) : static_cast<reference>(*a_); }
    iterator& operator++() {
      if (inB_) {
        ++b_;
      } else {
        ++a_;
        SkipEmptyFirst();
      }
      return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(std::default_sentinel_t) const { return inB_ && b_ == std::end(owner_->b_.get()); }

   private:
    void SkipEmptyFirst() {
      if (!inB_ && a_ == std::end(owner_->a_.get())) {
        inB_ = true;
        b_ = std::begin(owner_->b_.get());
      }
    }
    ConcatView* owner_ = nullptr;
    view_detail::Iterator<A> a_{};
    view_detail::Iterator<B> b_{};
    bool inB_ = false;
  };

  iterator begin() { return iterator(this); }
  std::default_sentinel_t end() { return {}; }

 private:
  view_detail::Held<A> a_;
  view_detail::Held<B> b_;
};

template <class RA, class RB>
ConcatView(RA&&, RB&&) -> ConcatView<RA, RB>;

}  // namespace KW
