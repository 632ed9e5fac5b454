// Colliders re-shaped at every step, the way the stretch animal's body is: contacts hold,
// nothing leaks, and a collider on a child follows the child.
#include <gtest/gtest.h>

#include <malloc.h>

#include <cmath>

#include <box2d/b2_world.h>

#include "engine/physics/CapsuleCollider2D.h"
#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/Sanitized.h"

#if defined(PB_ADDRESS_SANITIZED)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

using namespace engine;
using namespace physics_test;

namespace {

std::size_t HeapInUse() {
#if defined(PB_ADDRESS_SANITIZED)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

class ReshapeTest : public testing_support::EngineTest {
 protected:
  // A kinematic plank whose capsule body lies along +x from its pivot, like the stretch animal.
  void MakePlank() {
    plank = CreateGameObject("Plank");
    plankBody = plank->AddComponent<Rigidbody2D>();
    plankBody->SetBodyType(RigidbodyType2D::Kinematic);
    auto* shape = CreateGameObject("Body", plank);
    capsule = shape->AddComponent<CapsuleCollider2D>();
    capsule->SetDirection(CapsuleDirection2D::Horizontal);
    capsule->SetFriction(1.f);
    plankLog = plank->AddComponent<ReportLog>();
  }
  // Length w along the rotated axis, thickness 0.6, hind cap centred on the pivot.
  void Shape(float w, float angleDeg) {
    const float h = 0.6f;
    capsule->SetSize({w, h});
    capsule->SetOffset({std::max(w / 2.f - h / 2.f, 0.f), 0.f});
    capsule->transform().SetLocalEulerAngles({0.f, 0.f, angleDeg});
  }

  GameObject* plank = nullptr;
  Rigidbody2D* plankBody = nullptr;
  CapsuleCollider2D* capsule = nullptr;
  ReportLog* plankLog = nullptr;
};

TEST_F(ReshapeTest, ResizedEveryStepFor10000StepsKeepsContactsAndMemoryFlat) {
  MakePlank();
  Shape(3.f, 0.f);
  // A box resting on the plank near its pivot, with a trigger below it that overlaps the plank.
  auto* rider = MakeBox("Rider", {0.6f, 0.52f}, {0.4f, 0.4f});
  rider->AddComponent<Rigidbody2D>();
  auto* riderLog = rider->AddComponent<ReportLog>();
  auto* feet = CreateGameObject("Feet", rider);
  feet->transform().SetLocalPosition({0.f, -0.25f, 0.f});
  auto* feetTrigger = feet->AddComponent<BoxCollider2D>();
  feetTrigger->SetSize({0.3f, 0.2f});
  feetTrigger->SetIsTrigger(true);
  Steps(10);
  ASSERT_EQ(riderLog->Count("CollisionEnter:Body"), 1);
  ASSERT_EQ(plankLog->Count("TriggerEnter:Feet"), 1);
  riderLog->keepEvents = plankLog->keepEvents = false;
  const int reportsBefore = plankLog->total;

  std::size_t heapAfterWarmUp = 0;
  for (int i = 0; i < 10000; ++i) {
    // The far end breathes between 2.5 and 3.5 long while the body slowly tilts up, as a
    // player's drag would move it.
    const float t = static_cast<float>(i) * 0.02f;
    Shape(3.f + 0.5f * std::sin(t * 3.f), 2.f * static_cast<float>(i) / 10000.f);
    Physics2D::Simulate(0.02f);
    if (i == 500) heapAfterWarmUp = HeapInUse();
  }
  const std::size_t heapAtEnd = HeapInUse();
  riderLog->keepEvents = plankLog->keepEvents = true;
  EXPECT_EQ(riderLog->Count("CollisionEnter"), 1) << "no exit and enter flicker while re-shaped";
  EXPECT_EQ(riderLog->Count("CollisionExit"), 0);
  EXPECT_EQ(plankLog->Count("TriggerEnter"), 1);
  EXPECT_EQ(plankLog->Count("TriggerExit"), 0);
  // Every report of the loop was a stay: one per step from the trigger and from the solid contact
  // (the plank's object hears both of its child collider's pairs).
  EXPECT_EQ(plankLog->total - reportsBefore, 2 * 10000);
  EXPECT_EQ(capsule->fixtureCount(), 3);
  EXPECT_EQ(Physics2D::World().world().GetBodyCount(), 2);
  EXPECT_EQ(Physics2D::World().touchingPairCount(), 2u);
  EXPECT_LE(heapAtEnd, heapAfterWarmUp) << "memory stays flat";
  EXPECT_NEAR(Pos(rider).x, 0.6f, 0.05f) << "the rider still stands where it was";
  EXPECT_NEAR(Pos(rider).y, 0.52f + 0.6f * std::sin(2.f * 3.14159265f / 180.f), 0.03f);
}

TEST_F(ReshapeTest, ACapsuleIsOneColliderAndBecomesACircleWhenShort) {
  MakePlank();
  Shape(3.f, 0.f);
  // A ball dropped on the seam between the middle box and the front cap touches both.
  auto* ball = MakeBall("Ball", {2.4f, 1.f}, {0.f, -1.f}, 0.2f);
  auto* log = ball->AddComponent<ReportLog>();
  Steps(40);
  EXPECT_EQ(log->Count("CollisionEnter:Body"), 1);
  EXPECT_EQ(log->Count("CollisionExit"), 0);

  // Shorter than it is thick: a circle that fits in its size, around the offset.
  Shape(0.3f, 0.f);
  Physics2D::SyncTransforms();
  EXPECT_TRUE(capsule->OverlapPoint({0.f, 0.14f}));
  EXPECT_TRUE(capsule->OverlapPoint({0.14f, 0.f}));
  EXPECT_FALSE(capsule->OverlapPoint({0.f, 0.16f}));
  EXPECT_FALSE(capsule->OverlapPoint({0.16f, 0.f}));
}

TEST_F(ReshapeTest, AColliderOnAChildFollowsTheChildsTransform) {
  MakePlank();
  Shape(3.f, 0.f);
  plank->transform().SetPosition({0.f, 1.f, 0.f});
  Steps(1);
  auto hit = Physics2D::Raycast({2.f, 5.f}, {0.f, -1.f});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.y, 1.3f, 0.02f);
  // Turned up by 90 degrees about the pivot, the body no longer lies under x = 2.
  Shape(3.f, 90.f);
  Steps(1);
  hit = Physics2D::Raycast({2.f, 5.f}, {0.f, -1.f});
  EXPECT_FALSE(hit);
  hit = Physics2D::Raycast({5.f, 3.f}, {-1.f, 0.f});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.x, 0.3f, 0.02f);
  // A mirrored parent mirrors it.
  plank->transform().SetLocalScale({-1.f, 1.f, 1.f});
  Shape(3.f, 0.f);
  Steps(1);
  hit = Physics2D::Raycast({-2.f, 5.f}, {0.f, -1.f});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, capsule);
  EXPECT_FALSE(Physics2D::Raycast({2.f, 5.f}, {0.f, -1.f}));
}

}  // namespace
