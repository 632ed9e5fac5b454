#pragma once
// A lazy view of one range followed by another: nothing is copied, and the ranges are read
// only while the view is walked.
#include <iterator>
#include <ranges>
#include <type_traits>
#include <utility>

namespace KW {

template <std::ranges::view A, std::ranges::view B>
class ConcatView : public std::ranges::view_interface<ConcatView<A, B>> {
 public:
  using reference = std::common_reference_t<std::ranges::range_reference_t<A>, std::ranges::range_reference_t<B>>;
  using value_type = std::remove_cvref_t<reference>;

  ConcatView() = default;
  ConcatView(A a, B b) : a_(std::move(a)), b_(std::move(b)) {}

  class iterator {
   public:
    using value_type = ConcatView::value_type;
    using difference_type = std::ptrdiff_t;

    iterator() = default;
    explicit iterator(ConcatView* owner) : owner_(owner), a_(std::ranges::begin(owner->a_)) { SkipEmptyFirst(); }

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
    bool operator==(std::default_sentinel_t) const { return inB_ && b_ == std::ranges::end(owner_->b_); }

   private:
    void SkipEmptyFirst() {
      if (!inB_ && a_ == std::ranges::end(owner_->a_)) {
        inB_ = true;
        b_ = std::ranges::begin(owner_->b_);
      }
    }
    ConcatView* owner_ = nullptr;
    std::ranges::iterator_t<A> a_{};
    std::ranges::iterator_t<B> b_{};
    bool inB_ = false;
  };

  iterator begin() { return iterator(this); }
  std::default_sentinel_t end() { return {}; }

 private:
  A a_;
  B b_;
};

template <class RA, class RB>
ConcatView(RA&&, RB&&) -> ConcatView<std::views::all_t<RA>, std::views::all_t<RB>>;

}  // namespace KW
