// Transform watches: which changes turn them on, across the hierarchy and its changes, and what
// happens when either side goes first.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class TransformWatchTest : public testing_support::EngineTest {
 protected:
  // Root / Middle / Leaf, and a separate Other; a watch on Leaf, all off.
  void SetUp() override {
    EngineTest::SetUp();
    root = CreateGameObject("Root");
    middle = CreateGameObject("Middle", root);
    leaf = CreateGameObject("Leaf", middle);
    other = CreateGameObject("Other");
    leaf->transform().Watch(watch);
    watch.changed = false;
  }

 public:  // the cases below change the scene through the fixture
  GameObject* root = nullptr;
  GameObject* middle = nullptr;
  GameObject* leaf = nullptr;
  GameObject* other = nullptr;
  TransformWatch watch;
};

TEST_F(TransformWatchTest, ChangesToTheTransformOrAnAncestorTurnItOn) {
  struct Case {
    const char* what;
    void (*change)(TransformWatchTest&);
    bool turnsOn;
  };
  const Case cases[] = {
      {"own position",
       [](TransformWatchTest& t) {
         t.leaf->transform().SetLocalPosition({1.f, 0.f, 0.f});
       },
       true},
      {"own rotation",
       [](TransformWatchTest& t) {
         t.leaf->transform().SetEulerAngles({0.f, 0.f, 30.f});
       },
       true},
      {"own scale",
       [](TransformWatchTest& t) {
         t.leaf->transform().SetLocalScale({2.f, 2.f, 1.f});
       },
       true},
      {"parent",
       [](TransformWatchTest& t) {
         t.middle->transform().SetPosition({0.f, 1.f, 0.f});
       },
       true},
      {"root",
       [](TransformWatchTest& t) {
         t.root->transform().SetLocalScale({3.f, 1.f, 1.f});
       },
       true},
      // Writing back what a transform holds changes nothing; the sign of a zero does count.
      {"own position as it is",
       [](TransformWatchTest& t) {
         t.leaf->transform().SetLocalPosition({1.f, 0.f, 0.f});
       },
       false},
      {"own rotation as it is",
       [](TransformWatchTest& t) {
         t.leaf->transform().SetEulerAngles({0.f, 0.f, 30.f});
       },
       false},
      {"root scale as it is",
       [](TransformWatchTest& t) {
         t.root->transform().SetLocalScale({3.f, 1.f, 1.f});
       },
       false},
      {"own position with -0",
       [](TransformWatchTest& t) {
         t.leaf->transform().SetLocalPosition({1.f, -0.f, 0.f});
       },
       true},
      {"unrelated object",
       [](TransformWatchTest& t) {
         t.other->transform().SetPosition({5.f, 0.f, 0.f});
       },
       false},
      {"a sibling below the parent",
       [](TransformWatchTest& t) {
         CreateGameObject("Sibling", t.middle)->transform().SetPosition({1.f, 1.f, 0.f});
       },
       false},
      {"a change made quietly",
       [](TransformWatchTest& t) {
         const Transform::QuietWatches quiet;
         t.root->transform().SetPosition({2.f, 0.f, 0.f});
       },
       false},
      {"new parent", [](TransformWatchTest& t) { t.leaf->transform().SetParent(&t.other->transform()); }, true},
  };
  for (const Case& c : cases) {  // in order: the last one changes the hierarchy
    watch.changed = false;
    const std::uint64_t before = Transform::WatchNotifications();
    c.change(*this);
    EXPECT_EQ(watch.changed, c.turnsOn) << c.what;
    EXPECT_EQ(Transform::WatchNotifications() != before, c.turnsOn) << c.what;
  }
}

TEST_F(TransformWatchTest, AMovedSubtreeHearsItsNewAncestorsOnly) {
  leaf->transform().SetParent(&other->transform());
  watch.changed = false;
  root->transform().SetPosition({1.f, 0.f, 0.f});
  EXPECT_FALSE(watch.changed) << "the old ancestors no longer count";
  other->transform().SetPosition({1.f, 0.f, 0.f});
  EXPECT_TRUE(watch.changed);

  // A whole subtree with a watch deep inside moves at once.
  leaf->transform().SetParent(&middle->transform());
  middle->transform().SetParent(&other->transform());
  watch.changed = false;
  root->transform().SetPosition({2.f, 0.f, 0.f});
  EXPECT_FALSE(watch.changed);
  other->transform().SetPosition({2.f, 0.f, 0.f});
  EXPECT_TRUE(watch.changed);
}

TEST_F(TransformWatchTest, SeveralWatchesOnOneTransformAndNotifyingByHand) {
  TransformWatch second;
  leaf->transform().Watch(second);
  second.changed = false;
  middle->transform().NotifyWatches();
  EXPECT_TRUE(watch.changed);
  EXPECT_TRUE(second.changed);
  Transform::Unwatch(watch);
  watch.changed = second.changed = false;
  leaf->transform().SetLocalPosition({3.f, 0.f, 0.f});
  EXPECT_FALSE(watch.changed) << "unwatched";
  EXPECT_TRUE(second.changed);
  // Watching another transform leaves the first.
  second.changed = false;
  other->transform().Watch(second);
  second.changed = false;
  leaf->transform().SetLocalPosition({4.f, 0.f, 0.f});
  EXPECT_FALSE(second.changed);
  other->transform().SetLocalPosition({4.f, 0.f, 0.f});
  EXPECT_TRUE(second.changed);
}

TEST_F(TransformWatchTest, AWatchWithAListJoinsItWhenItTurnsOnAndLeavesItWhenItGoes) {
  std::vector<TransformWatch*> changes;
  watch.changes = &changes;
  leaf->transform().SetLocalPosition({1.f, 0.f, 0.f});
  root->transform().SetLocalPosition({1.f, 0.f, 0.f});
  EXPECT_EQ(changes, std::vector<TransformWatch*>{&watch}) << "once while on";
  watch.changed = false;  // caught up, but left on the list
  middle->transform().SetLocalPosition({1.f, 0.f, 0.f});
  EXPECT_EQ(changes.size(), 2u);
  {
    TransformWatch passing;
    passing.changes = &changes;
    other->transform().Watch(passing);
    other->transform().SetLocalPosition({2.f, 0.f, 0.f});
    EXPECT_EQ(changes.size(), 3u);
  }
  EXPECT_EQ(changes.size(), 2u) << "a watch that goes leaves the list";
  watch.changed = false;
  Transform::Unwatch(watch);
  EXPECT_TRUE(changes.empty()) << "turned off or not, an unwatched watch is not listed";
  watch.changes = nullptr;  // the list goes before the fixture's watch
}

// Either side may go first: a watch that goes leaves its transform, a transform that goes
// leaves its watches on nothing.
TEST_F(TransformWatchTest, AWatchOrATransformMayGoFirst) {
  {
    auto early = std::make_unique<TransformWatch>();
    leaf->transform().Watch(*early);
  }  // gone while still watching
  leaf->transform().SetLocalPosition({1.f, 0.f, 0.f});
  root->transform().SetLocalPosition({1.f, 0.f, 0.f});

  Destroy(leaf);
  Frames(1);  // the object is freed at the end of the frame
  EXPECT_EQ(watch.watched, nullptr);
  Transform::Unwatch(watch);  // harmless
  // The ancestors no longer look for watches below them.
  TransformWatch onMiddle;
  middle->transform().Watch(onMiddle);
  onMiddle.changed = false;
  root->transform().SetPosition({2.f, 0.f, 0.f});
  EXPECT_TRUE(onMiddle.changed);
}

}  // namespace
