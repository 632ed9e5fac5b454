/*
 * Pins down the slot rules of a fixed array of 255 object pointers. An element keeps its slot
 * until it is removed; nothing shifts, so holes appear and Add has to search for a free slot.
 * Count, the slot search and SlotsInUse follow which slots are taken, whereas reading a slot also
 * checks whether its object is still alive. A destroyed element therefore reads as null yet goes
 * on occupying its place.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "src/util/QuickArray255.h"

namespace {

// Derives from engine::Object so that the array can tell when an element has been destroyed.
struct Element : engine::Object {};

TEST(QuickArray255, AddSearchesFromCountThenFromTheStart) {
  std::vector<std::unique_ptr<Element>> items;
  for (int i = 0; i < 4; ++i) items.push_back(std::make_unique<Element>());
  ZEB::QuickArray255<Element> a;
  EXPECT_EQ(a.Add(items[0].get()), 0);
  EXPECT_EQ(a.Add(items[1].get()), 1);
  EXPECT_EQ(a.Add(items[2].get()), 2);
  EXPECT_TRUE(a.Remove(items[1].get()));
  EXPECT_EQ(a.Count(), 2);
  EXPECT_EQ(a.Add(items[3].get()), 3);  // search starts at 2: occupied, then 3
  EXPECT_EQ(a[1], nullptr);
  EXPECT_FALSE(a.Remove(items[1].get()));
  // FastTake returns the first live element and does not remove it.
  EXPECT_EQ(a.FastTake(), items[0].get());
}

TEST(QuickArray255, FullArrayRefusesAndAFreedSlotIsReused) {
  std::vector<std::unique_ptr<Element>> items;
  KW::QuickArray255<Element> a;
  for (int i = 0; i < 256; ++i) items.push_back(std::make_unique<Element>());
  for (int i = 0; i < 255; ++i) a.Add(items[static_cast<std::size_t>(i)].get());
  try {
    a.Add(items[255].get());
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Creation上限に達したので追加を無視しました。");
  }
  EXPECT_EQ(a.Count(), 255);
  EXPECT_EQ(a.RemoveAndTake(items[7].get()), items[7].get());
  // The count is 254, so the search begins at slot 254, finds it taken, and starts over from 0 to
  // reach the freed slot 7.
  EXPECT_EQ(a.Add(items[255].get()), 7);
  // Slots run from 0 to 254, so 255 is out of range even in a full array.
  EXPECT_THROW(a[255], std::out_of_range);
}

TEST(QuickArray255, SlotsInUseEndsAfterTheLastTakenSlot) {
  std::vector<std::unique_ptr<Element>> items;
  for (int i = 0; i < 4; ++i) items.push_back(std::make_unique<Element>());
  KW::QuickArray255<Element> a;
  EXPECT_EQ(a.SlotsInUse(), 0);
  for (int i = 0; i < 4; ++i) a.Add(items[static_cast<std::size_t>(i)].get());
  EXPECT_EQ(a.SlotsInUse(), 4);
  a.Remove(items[1].get());  // a hole in the middle keeps the end
  EXPECT_EQ(a.SlotsInUse(), 4);
  items[3].reset();  // a destroyed element still holds its slot
  EXPECT_EQ(a.SlotsInUse(), 4);
  a.Remove(a[2]);  // the last live one: the end falls to the slot still held by the dead one
  EXPECT_EQ(a.SlotsInUse(), 4);
  a.Clear();
  EXPECT_EQ(a.SlotsInUse(), 0);
  for (int i = 0; i < 3; ++i) a.Add(items[static_cast<std::size_t>(i)].get());
  // Freeing slot 1 leaves the end at 3. Freeing slot 2 then moves it past both holes, down to 1.
  a.Remove(items[1].get());
  a.Remove(items[2].get());
  EXPECT_EQ(a.SlotsInUse(), 1) << "the end falls past the empty slots below the freed one";
}

TEST(QuickArray255, EmptyAndDestroyedSlotsReadAsNull) {
  KW::QuickArray255<Element> a;
  int slots = 0, empty = 0;
  // Iteration walks the whole capacity, not just the taken slots, so callers must skip nulls.
  for (Element* e : a) {
    ++slots;
    empty += e == nullptr;
  }
  EXPECT_EQ(slots, 255);
  EXPECT_EQ(empty, 255);
  EXPECT_EQ(a.FastTake(), nullptr);
  EXPECT_TRUE(a.IsEmpty());

  auto gone = std::make_unique<Element>();
  auto kept = std::make_unique<Element>();
  a.Add(gone.get());
  a.Add(kept.get());
  // Marks the object as destroyed while its memory stays valid, so the null below comes from the
  // mark.
  engine::MarkObjectDestroyed(*gone);
  EXPECT_EQ(a[0], nullptr);
  EXPECT_EQ(a.FastTake(), kept.get());
  EXPECT_EQ(a.Count(), 2);  // the slot stays taken until removed
  // Removal compares the stored pointer, so it also finds an element that already reads as null.
  EXPECT_TRUE(a.Remove(gone.get()));
  a.Clear();
  EXPECT_EQ(a.Count(), 0);
}

}  // namespace
