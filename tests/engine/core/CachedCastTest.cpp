// Remembered casts: many classes share the small table's slots, so a slot that was filled by
// one class must never answer for another (a wrong offset there is a wild pointer), and
// interfaces at a non-zero offset must come out where dynamic_cast puts them.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/CachedCast.h"

using engine::CachedCast;

namespace {

struct Base {
  virtual ~Base() = default;
  int tag = 0;
};
struct Padding {
  virtual ~Padding() = default;
  double filler[3] = {};
};
// An interface that some classes carry behind another base, so its offset is not zero.
struct Wanted {
  virtual ~Wanted() = default;
  int id = 0;
};

template <int N>
struct Plain : Base {};
template <int N>
struct Carrier : Base, Padding, Wanted {};

template <int... N>
void AddAll(std::vector<std::unique_ptr<Base>>& out, std::integer_sequence<int, N...>) {
  (out.push_back(std::make_unique<Plain<N>>()), ...);
  (out.push_back(std::make_unique<Carrier<N>>()), ...);
}

TEST(CachedCastTest, EveryClassGetsItsOwnAnswerAcrossSharedSlots) {
  std::vector<std::unique_ptr<Base>> objects;
  AddAll(objects, std::make_integer_sequence<int, 60>{});  // far more classes than slots
  // Several passes in changing orders: first casts, repeats straight after, repeats after
  // other classes have taken the slot over.
  for (int pass = 0; pass < 4; ++pass) {
    for (std::size_t i = 0; i < objects.size(); ++i) {
      Base* b = objects[(i * (2 * pass + 1)) % objects.size()].get();
      Wanted* expected = dynamic_cast<Wanted*>(b);
      EXPECT_EQ(CachedCast<Wanted>(b), expected);
      EXPECT_EQ(CachedCast<Wanted>(b), expected);
      const Base* cb = b;
      EXPECT_EQ(CachedCast<const Wanted>(cb), expected);
      EXPECT_EQ(CachedCast<Padding>(b), dynamic_cast<Padding*>(b));
    }
  }
  EXPECT_EQ(CachedCast<Wanted>(static_cast<Base*>(nullptr)), nullptr);
}

}  // namespace
