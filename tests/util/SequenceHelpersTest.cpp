/*
 * Pins down the sequence, string, enum and combined-function helpers on small literal inputs. The
 * tests concentrate on the edges: empty sources, ties, null entries, indices out of range, and the
 * order in which callbacks run. Calls go to EX_Linq or to IEnumerableExtensions, and the shuffle
 * test holds the two to the same result. Random helpers take their generator as an argument where
 * a result has to be repeatable.
 */
#include <list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "src/math/Direction.h"
#include "src/util/EX_Enum.h"
#include "src/util/EX_Linq.h"
#include "src/util/EX_String.h"
#include "src/util/FuncExtention.h"
#include "src/util/IEnumerableExtensions.h"

// Declared neither in ascending nor in descending order and with a negative value, so that the
// order of a walk over it can be told from the order of declaration.
enum class Mixed : int { A = 3, B = -1, C = 0 };

// Supplies the values to walk, as the language cannot list an enum's members. It has to stand
// before the first use with Mixed, and outside the unnamed namespace, which does not enclose KW.
template <>
struct KW::EnumValues<Mixed> {
  static constexpr std::array<Mixed, 3> values{Mixed::A, Mixed::B, Mixed::C};
};

namespace {

using KW::IEnumerableExtensions;
using ZEB::EX_Linq;

struct Item {
  std::string name;
  int key;
  bool operator==(const Item&) const = default;
};

// Binds to containers, views and temporaries without copying them; for a lazy view, this loop is
// the moment its source is read.
template <class R>
std::vector<int> Collect(R&& range) {
  std::vector<int> out;
  for (int v : range) out.push_back(v);
  return out;
}

TEST(SequenceHelpersTest, ExtremesAndDefaults) {
  const std::vector<Item> items{{"a", 3}, {"b", 7}, {"c", 7}, {"d", 1}};
  auto key = [](const Item& i) { return i.key; };
  EXPECT_EQ(EX_Linq::FindMax(items, key).name, "b");  // the first with the largest key
  EXPECT_EQ(IEnumerableExtensions::FindMin(items, key).name, "d");
  // With nothing to choose from, the result is the empty value of the element type, which for
  // pointers is null.
  const std::vector<Item*> none;
  EXPECT_EQ(EX_Linq::FindMax(none, [](Item* i) { return i->key; }), nullptr);
  // The result is the largest key, not the element that has it: 7 rather than "b".
  EXPECT_EQ(EX_Linq::MaxOrDefault(items, key, 9), 7);
  EXPECT_EQ(EX_Linq::MaxOrDefault(std::vector<Item>{}, key, 9), 9);
  // Without a given default, the key's own type supplies the zero, as int here and as float below.
  EXPECT_EQ(EX_Linq::MaxOrDefault(std::vector<Item>{}, key), 0);
  EXPECT_EQ(EX_Linq::MaxOrDefault(std::vector<Item>{}, [](const Item&) { return 1.5f; }), 0.f);
}

TEST(SequenceHelpersTest, LazyViewsReadTheSourceWhenWalked) {
  std::vector<int> source{1, 2, 3};
  auto joined = EX_Linq::Concat(source, 8, 9);
  auto headed = IEnumerableExtensions::InsertHead(source, 0);
  auto odd = EX_Linq::WhereIf(source, true, [](int v) { return v % 2 == 1; });
  auto all = EX_Linq::WhereIf(source, false, [](int v) { return v % 2 == 1; });
  source[1] = 5;  // seen by every view, which read nothing yet
  EXPECT_EQ(Collect(joined), (std::vector<int>{1, 5, 3, 8, 9}));
  EXPECT_EQ(Collect(headed), (std::vector<int>{0, 1, 5, 3}));
  EXPECT_EQ(Collect(odd), (std::vector<int>{1, 5, 3}));
  EXPECT_EQ(Collect(all), (std::vector<int>{1, 5, 3}));
  std::vector<int> empty;
  EXPECT_EQ(Collect(EX_Linq::Concat(empty, 4)), (std::vector<int>{4}));
  // No source elements and no extra ones: the joined view is empty too.
  EXPECT_TRUE(EX_Linq::Empty(EX_Linq::Concat(empty)));

  int a = 1, b = 2;
  std::vector<int*> pointers{&a, nullptr, &b};
  std::vector<int*> present;
  for (int* p : EX_Linq::NotNull(pointers)) present.push_back(p);
  EXPECT_EQ(present, (std::vector<int*>{&a, &b}));
}

TEST(SequenceHelpersTest, WalkingInBothDirectionsAndSafely) {
  std::vector<int> v{10, 20, 30};
  std::vector<std::string> seen;
  // The callback gets the element first and its index second; the text puts them the other way
  // round.
  EX_Linq::ForEach(v, [&](int e, int i) { seen.push_back(std::to_string(i) + ":" + std::to_string(e)); });
  IEnumerableExtensions::RForEach(v, [&](int e) { seen.push_back(std::to_string(e)); });
  EXPECT_EQ(seen, (std::vector<std::string>{"0:10", "1:20", "2:30", "30", "20", "10"}));
  std::function<void(int)> missing;
  // An empty std::function would throw if called, so it has to be skipped. The addresses show that
  // the list itself comes back, not a copy.
  EXPECT_EQ(&EX_Linq::ForEach(v, missing), &v);
  // Growing v may move its storage and invalidate a walk over it, so the walk uses a copy. That
  // copy is returned with the three original values, while v ends with 3 + 3 = 6.
  auto copy = EX_Linq::SafeEach(v, [&](int e) { v.push_back(e); });  // the action may grow the source
  EXPECT_EQ(copy, (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(v.size(), 6u);
}

TEST(SequenceHelpersTest, RemovingElements) {
  std::vector<int> list{1, 2, 3, 2, 4};
  EX_Linq::Delete(list, [](int e) { return e == 2; });
  EXPECT_EQ(list, (std::vector<int>{1, 3, 4}));
  std::vector<int> from{5, 6, 5, 7};
  // Each listed value takes away one occurrence, the first: 5, 6, 5, 7 loses the leading 5 and the
  // 7, and the second 5 stays.
  EX_Linq::Clear(std::vector<int>{5, 7}, from);
  EXPECT_EQ(from, (std::vector<int>{6, 5}));
  int a = 0, b = 0;
  std::vector<int*> holes{&a, nullptr, &b, nullptr};
  EX_Linq::Trim(holes);
  EXPECT_EQ(holes, (std::vector<int*>{&a, &b}));

  std::vector<int> dup{1, 2, 1};
  EXPECT_EQ(EX_Linq::RemoveTail(dup), 1);
  EXPECT_EQ(dup, (std::vector<int>{2, 1}));  // the earlier copy went, not the tail
  EXPECT_EQ(EX_Linq::RemoveHead(dup), 2);
  EX_Linq::AddHead(dup, 0);
  EX_Linq::AddTail(dup, 9);
  EXPECT_EQ(dup, (std::vector<int>{0, 1, 9}));
  std::vector<int> empty;
  // Reading the front or back of an empty vector is undefined in the standard library; these
  // helpers have to throw instead.
  EXPECT_THROW(EX_Linq::First(empty), std::out_of_range);
  EXPECT_THROW(EX_Linq::Last(empty), std::out_of_range);
  EXPECT_THROW(EX_Linq::RemoveHead(empty), std::out_of_range);
}

TEST(SequenceHelpersTest, RandomPicks) {
  engine::RandomEngine rng(21);
  // Each value equals its index, so a picked value can be compared with an index directly.
  const std::vector<int> five{0, 1, 2, 3, 4};
  std::vector<int> seen(5, 0);
  for (int i = 0; i < 500; ++i) {
    // Goes in as the index to avoid and comes back as the index picked, so it has to be set again
    // in each round.
    int except = 2;
    int picked = EX_Linq::RandomAtExcept(five, except, rng);
    EXPECT_NE(picked, 2);
    EXPECT_EQ(except, picked);
    ++seen[picked];
  }
  EXPECT_EQ(seen[2], 0);
  for (int k : {0, 1, 3, 4}) EXPECT_GT(seen[k], 0) << k;
  // An index outside the list excludes nothing, so all five elements must turn up.
  for (int invalid : {-1, 5}) {
    std::vector<int> any(5, 0);
    for (int i = 0; i < 500; ++i) {
      int except = invalid;
      ++any[EX_Linq::RandomAtExcept(five, except, rng)];
    }
    for (int k = 0; k < 5; ++k) EXPECT_GT(any[k], 0) << invalid << " " << k;
  }
  int except = 0;
  // The single element is the excluded one, which leaves no candidate.
  EXPECT_THROW(EX_Linq::RandomAtExcept(std::vector<int>{7}, except, rng), std::out_of_range);
  EXPECT_EQ(EX_Linq::Random(std::vector<int*>{}, rng), nullptr);
  engine::RandomEngine again(21);
  engine::RandomEngine same(21);
  EXPECT_EQ(EX_Linq::Random(five, again), EX_Linq::Random(five, same));
}

TEST(SequenceHelpersTest, ShufflesKeepTheElements) {
  std::vector<int> list{1, 2, 3, 4, 5, 6};
  engine::SeededRandom a(4), b(4);
  std::vector<int> other = list;
  IEnumerableExtensions::Shuffle(list, a);
  EX_Linq::Shuffle_ChangeTo(other, b);
  EXPECT_EQ(list, other);  // one algorithm, same seed, same order
  // Sorting removes the random order, so the comparison shows just that no element was lost or
  // doubled.
  std::vector<int> sorted = list;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  const std::vector<int> input{1, 2, 3, 4};
  auto shuffled = EX_Linq::Shuffle_Generate(input);
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, input);
}

TEST(SequenceHelpersTest, IndexingAndCounting) {
  const std::vector<char> abc{'a', 'b', 'c'};
  // In C++ -1 % 3 is -1, so a plain remainder would not do for negative indices; -1 has to become
  // 2.
  EXPECT_EQ(IEnumerableExtensions::WrapAt(abc, -1), 'c');
  EXPECT_EQ(IEnumerableExtensions::WrapAt(abc, 3), 'a');
  EXPECT_TRUE(EX_Linq::ContainsIndex(abc, 2));
  EXPECT_FALSE(EX_Linq::ContainsIndex(std::list<int>{1}, 1));
  EXPECT_EQ(EX_Linq::IndexOf(abc, 'b'), 1);
  EXPECT_EQ(EX_Linq::IndexOf(abc, 'z'), -1);
  const std::vector<const char*> words{"x", "y", "z"};
  // Steps from the position of the given element; unlike WrapAt, a step past either end gives
  // null.
  EXPECT_STREQ(EX_Linq::GetNext(words, words[0], 2), "z");
  EXPECT_STREQ(EX_Linq::GetNext(words, words[2], -1), "y");
  EXPECT_EQ(EX_Linq::GetNext(words, words[2], 1), nullptr);
  EXPECT_EQ(EX_Linq::GetNext(words, words[0], -1), nullptr);
  EXPECT_EQ(EX_Linq::GetNext(words, "absent", 1), nullptr);
  EXPECT_EQ(EX_Linq::GetNext(words, words[0], 4), nullptr);

  std::vector<int> calls;
  // The last argument is the index to start from and 5 is the end, so this makes three calls, not
  // five.
  EX_Linq::times(
      5, [&](int i) { calls.push_back(i); }, 2);
  EXPECT_EQ(calls, (std::vector<int>{2, 3, 4}));
  int plain = 0;
  EX_Linq::times(
      5, [&] { ++plain; }, 2);
  EX_Linq::times(2, [&] { ++plain; });
  // Starting past the end runs nothing, so the total is 3 + 2 + 0 = 5.
  EX_Linq::times(
      1, [&] { ++plain; }, 3);
  EXPECT_EQ(plain, 5);
  EXPECT_EQ(EX_Linq::array(3, 7), (std::vector<int>{7, 7, 7}));
  // A callable is asked for each element by index instead of being stored as the value.
  EXPECT_EQ(EX_Linq::array(3, [](int i) { return i * i; }), (std::vector<int>{0, 1, 4}));
}

TEST(SequenceHelpersTest, TextsEnumsAndCombinedFunctions) {
  const char* missing = nullptr;
  EXPECT_TRUE(EX_Linq::Empty(missing));
  EXPECT_TRUE(ZEB::EX_String::IsNullOrEmpty(""));
  EXPECT_FALSE(IEnumerableExtensions::HasValue(missing));
  EXPECT_TRUE(IEnumerableExtensions::HasValue(std::string("x")));

  std::vector<int> order;
  KW::EnumKW::ForEach<KW::Direction>([&](KW::Direction d) { order.push_back(static_cast<int>(d)); });
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  order.clear();
  ZEB::EX_Enum::ForEach<Mixed>([&](Mixed m) { order.push_back(static_cast<int>(m)); });
  EXPECT_EQ(order, (std::vector<int>{0, 3, -1}));  // negative values, as unsigned, come last

  int calls = 0;
  KW::CombinedFunc f([&] {
    ++calls;
    return true;
  });
  EXPECT_TRUE(KW::FuncExtention::ContainsOne(f));
  f += [&] {
    ++calls;
    return false;
  };
  f += [&] {
    ++calls;
    return true;
  };
  // True for exactly one member; with three it is false, and none of them is called to find out,
  // as the count below shows.
  EXPECT_FALSE(KW::FuncExtention::ContainsOne(f));
  EXPECT_FALSE(KW::FuncExtention::All(f));
  EXPECT_EQ(calls, 2);  // stopped at the first false
  // Folds the three members into one that answers as All does: false here, although f itself
  // answers true.
  KW::CombinedFunc single = KW::FuncExtention::Compress(f);
  EXPECT_TRUE(KW::FuncExtention::ContainsOne(single));
  EXPECT_FALSE(single());
  EXPECT_TRUE(f());  // the combined call answers the last member
}

}  // namespace
