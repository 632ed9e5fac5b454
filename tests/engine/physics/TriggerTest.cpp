// Trigger and contact reports: enter once, stay at every step, exit once, whatever ends the
// overlap.
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using namespace physics_test;

namespace {

class TriggerTest : public testing_support::EngineTest {
 protected:
  // A trigger box at the origin and a ball that moves through it from the left.
  void SetUp() override {
    EngineTest::SetUp();
    trigger = MakeBox("Goal", {0.f, 0.f}, {1.f, 1.f}, 0.f, true);
    goalLog = trigger->AddComponent<ReportLog>();
    ball = MakeBall("Ball", {-2.f, 0.f}, {2.f, 0.f});
    ballLog = ball->AddComponent<ReportLog>();
  }
  // Steps until the ball is well inside the trigger.
  void StepInside() {
    Steps(50);
    ASSERT_EQ(goalLog->Count("TriggerEnter"), 1);
  }

  GameObject* trigger = nullptr;
  GameObject* ball = nullptr;
  ReportLog* goalLog = nullptr;
  ReportLog* ballLog = nullptr;
};

TEST_F(TriggerTest, EnterOnceStayAtEveryStepExitOnce) {
  Steps(150);  // from x = -2 to x = 4 at 2 units per second
  ASSERT_GE(goalLog->events.size(), 3u);
  EXPECT_EQ(goalLog->events.front(), "TriggerEnter:Ball");
  EXPECT_EQ(goalLog->events.back(), "TriggerExit:Ball");
  EXPECT_EQ(goalLog->Count("TriggerEnter"), 1);
  EXPECT_EQ(goalLog->Count("TriggerExit"), 1);
  // One stay at each step strictly between the enter and the exit.
  const std::uint64_t enter = goalLog->steps.front(), exit = goalLog->steps.back();
  EXPECT_EQ(goalLog->Count("TriggerStay"), static_cast<int>(exit - enter - 1));
  for (std::size_t i = 1; i + 1 < goalLog->steps.size(); ++i) EXPECT_EQ(goalLog->steps[i], enter + i);
  // The (1 + 2 × 0.25) wide overlap lasts 0.75 s.
  EXPECT_NEAR(static_cast<double>(exit - enter), 37.5, 1.5);
  // The ball's own object hears the same story, naming the trigger.
  EXPECT_EQ(ballLog->events.front(), "TriggerEnter:Goal");
  EXPECT_EQ(ballLog->Count("TriggerStay"), goalLog->Count("TriggerStay"));
  EXPECT_EQ(ballLog->events.back(), "TriggerExit:Goal");
}

TEST_F(TriggerTest, DestroyedInsideReportsExitOnce) {
  StepInside();
  Destroy(ball);
  Steps(1);  // the dead ball leaves the world before the next step
  EXPECT_EQ(goalLog->Count("TriggerExit"), 1);
  EXPECT_EQ(goalLog->events.back(), "TriggerExit:Ball");
  EXPECT_EQ(ballLog->Count("TriggerExit"), 0) << "a destroyed object hears nothing more";
  Frames(2);  // its OnDisable at the end of the frame adds nothing
  EXPECT_EQ(goalLog->Count("TriggerExit"), 1);
}

TEST_F(TriggerTest, DestroyedDuringAFrameReportsExitOnceAtTheEndOfTheFrame) {
  StepInside();
  goalLog->Clear();
  // Destroyed from a hook: the exit comes with its OnDisable at the end of the frame.
  struct DestroyOnStay : Component {
    void OnTriggerStay2D(Collider2D*) override { Destroy(&gameObject()); }
  };
  ball->AddComponent<DestroyOnStay>();
  Frames(3);
  EXPECT_EQ(goalLog->Count("TriggerExit"), 1);
  EXPECT_EQ(goalLog->Count("TriggerEnter"), 0);
}

TEST_F(TriggerTest, DeactivatedInsideReportsExitOnceAndEntersAgainWhenBack) {
  StepInside();
  ball->SetActive(false);
  EXPECT_EQ(goalLog->Count("TriggerExit"), 1) << "reported at once";
  const int stays = goalLog->Count("TriggerStay");
  Steps(5);
  EXPECT_EQ(goalLog->Count("TriggerExit"), 1);
  EXPECT_EQ(goalLog->Count("TriggerStay"), stays);
  ball->SetActive(true);
  Steps(1);
  EXPECT_EQ(goalLog->Count("TriggerEnter"), 2);
}

TEST_F(TriggerTest, ObjectsUnderAParentBeingDeactivatedHearNoExitsOfTheirSiblings) {
  // Two touching objects under one parent: when the parent goes, the first child's leaving
  // ends the pair while the second still says active, but it is already out of the scene.
  auto* holder = CreateGameObject("Holder");
  auto* zone = MakeBox("Zone", {5.f, 0.f}, {1.f, 1.f}, 0.f, true);
  auto* visitor = MakeBall("Visitor", {5.f, 0.f}, {0.f, 0.f});
  zone->transform().SetParent(&holder->transform(), true);
  visitor->transform().SetParent(&holder->transform(), true);
  auto* zoneLog = zone->AddComponent<ReportLog>();
  auto* visitorLog = visitor->AddComponent<ReportLog>();
  Steps(2);
  ASSERT_EQ(zoneLog->Count("TriggerEnter"), 1);
  ASSERT_EQ(visitorLog->Count("TriggerEnter"), 1);
  holder->SetActive(false);
  Steps(2);
  EXPECT_EQ(zoneLog->Count("TriggerExit"), 0);
  EXPECT_EQ(visitorLog->Count("TriggerExit"), 0);
  holder->SetActive(true);
  Steps(2);
  EXPECT_EQ(zoneLog->Count("TriggerEnter"), 2);
  EXPECT_EQ(visitorLog->Count("TriggerEnter"), 2);
}

TEST_F(TriggerTest, DisabledColliderReportsExitOnce) {
  StepInside();
  trigger->GetComponent<BoxCollider2D>()->SetEnabled(false);
  Steps(5);
  EXPECT_EQ(goalLog->Count("TriggerExit"), 1);
  EXPECT_EQ(ballLog->Count("TriggerExit"), 1);
}

TEST_F(TriggerTest, HookThatDeactivatesTheOtherGetsEnterThenExit) {
  // A kill zone: whatever enters is deactivated on the spot.
  struct KillZone : Component {
    void OnTriggerEnter2D(Collider2D* other) override { other->gameObject().SetActive(false); }
  };
  trigger->AddComponent<KillZone>();
  Steps(60);
  EXPECT_FALSE(ball->activeSelf());
  EXPECT_EQ(goalLog->events, (std::vector<std::string>{"TriggerEnter:Ball", "TriggerExit:Ball"}));
}

TEST_F(TriggerTest, NonSimulatedBodyNeitherMovesNorTriggersAndResumesWhereItWas) {
  StepInside();
  auto* rb = ball->GetComponent<Rigidbody2D>();
  const glm::vec2 at = rb->position();
  rb->SetSimulated(false);
  EXPECT_EQ(goalLog->Count("TriggerExit"), 1) << "leaving the simulation ends its overlaps";
  goalLog->Clear();
  // A second trigger put right over it sees nothing.
  auto* other = MakeBox("Other", at, {2.f, 2.f}, 0.f, true);
  auto* otherLog = other->AddComponent<ReportLog>();
  Steps(30);
  EXPECT_EQ(rb->position(), at);
  EXPECT_EQ(Pos(ball), at);
  EXPECT_TRUE(goalLog->events.empty());
  EXPECT_TRUE(otherLog->events.empty());
  for (const RaycastHit2D& hit : Physics2D::RaycastAll(at + glm::vec2(0.f, 3.f), {0.f, -1.f}))
    EXPECT_NE(hit.collider, ball->GetComponent<Collider2D>()) << "queries do not see it";

  rb->SetSimulated(true);
  Steps(1);
  EXPECT_EQ(goalLog->Count("TriggerEnter"), 1);
  EXPECT_EQ(otherLog->Count("TriggerEnter"), 1);
  EXPECT_NEAR(rb->position().x, at.x + 2.f * 0.02f, 1e-5f) << "it carries on from where it stopped, at its speed";
}

TEST_F(TriggerTest, LayersTheMatrixSeparatesNeitherTriggerNorCollide) {
  trigger->SetLayer(9);
  ball->SetLayer(8);
  auto* floor = MakeBox("Floor", {4.f, 0.f}, {0.5f, 4.f});  // a wall in the ball's way
  floor->SetLayer(9);
  Physics2D::IgnoreLayerCollision(8, 9);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8)) << "the matrix is symmetric";
  Steps(200);
  EXPECT_TRUE(goalLog->events.empty());
  EXPECT_TRUE(ballLog->events.empty());
  EXPECT_GT(Pos(ball).x, 5.f) << "it went through the wall";

  // Meeting again: a layer change while overlapping is noticed before the next step.
  Physics2D::IgnoreLayerCollision(8, 9, false);
  ball->GetComponent<Rigidbody2D>()->SetPosition({0.f, 0.f});
  Steps(2);
  EXPECT_EQ(goalLog->Count("TriggerEnter"), 1);
  ball->SetLayer(31);
  Physics2D::IgnoreLayerCollision(31, 9);
  Steps(1);
  EXPECT_EQ(goalLog->Count("TriggerExit"), 1);
}

TEST_F(TriggerTest, ColliderOnAChildAlsoReportsToItsBodysObject) {
  Destroy(ball);
  MakeBox("Floor", {0.f, -0.5f}, {40.f, 1.f});
  Walker w = MakeWalker("Kitty", {-3.f, 0.f}, 200.f);
  auto* rootLog = w.root->AddComponent<ReportLog>();
  auto* sensorLog = w.kittyTrigger->gameObject().AddComponent<ReportLog>();
  trigger->transform().SetPosition({0.f, 0.5f, 0.f});
  // A goal that looks for kittens the way the game's props do.
  struct FindsKitten : Component {
    void OnTriggerEnter2D(Collider2D* other) override {
      if (!other->CompareTag("Kitty")) return;
      Transform* t = &other->transform();
      for (int i = 0; i < 3 && t; ++i) t = t->parent();
      if (t) found = &t->gameObject();
      body = other->attachedRigidbody();
    }
    GameObject* found = nullptr;
    Rigidbody2D* body = nullptr;
  };
  auto* finder = trigger->AddComponent<FindsKitten>();
  Frames(200);
  EXPECT_EQ(finder->found, w.root);
  EXPECT_EQ(finder->body, w.body);
  EXPECT_EQ(sensorLog->Count("TriggerEnter:Goal"), 1);
  EXPECT_GE(rootLog->Count("TriggerEnter:Goal"), 1) << "the body's object hears its child collider's reports";
}

TEST_F(TriggerTest, SolidContactsReportEnterStayExitWithPoints) {
  Destroy(ball);
  auto* floor = MakeBox("Floor", {0.f, -3.f}, {10.f, 1.f});
  auto* floorLog = floor->AddComponent<ReportLog>();
  auto* drop = MakeBall("Drop", {0.f, 0.f}, {0.f, 0.f});
  drop->GetComponent<Rigidbody2D>()->SetGravityScale(1.f);
  auto* dropLog = drop->AddComponent<ReportLog>();
  Steps(60);
  ASSERT_EQ(dropLog->Count("CollisionEnter"), 1);
  EXPECT_EQ(floorLog->Count("CollisionEnter"), 1);
  const Collision2D& c = dropLog->lastCollision;
  EXPECT_EQ(c.collider, floor->GetComponent<Collider2D>());
  EXPECT_EQ(c.otherCollider, drop->GetComponent<Collider2D>());
  EXPECT_EQ(c.rigidbody, nullptr);
  EXPECT_EQ(c.otherRigidbody, drop->GetComponent<Rigidbody2D>());
  ASSERT_GE(c.contactCount, 1);
  EXPECT_NEAR(c.contacts[0].normal.y, 1.f, 1e-4f) << "the normal points towards the receiver";
  EXPECT_NEAR(c.contacts[0].point.y, -2.5f, 0.02f);
  EXPECT_GT(c.relativeVelocity.y, 1.f) << "the floor comes up at the falling ball";
  EXPECT_GT(dropLog->Count("CollisionStay"), 0);
  EXPECT_TRUE(drop->GetComponent<Collider2D>()->IsTouching(floor->GetComponent<Collider2D>()));

  drop->GetComponent<Rigidbody2D>()->SetPosition({0.f, 5.f});
  Steps(1);
  EXPECT_EQ(dropLog->Count("CollisionExit"), 1);
  EXPECT_EQ(floorLog->Count("CollisionExit"), 1);
  EXPECT_FALSE(drop->GetComponent<Collider2D>()->IsTouching(floor->GetComponent<Collider2D>()));
}

// Pairs whose objects have no component taking stays are passed over: one that gains such a
// component hears the stays from the next step on, and one made of colliders whose objects had
// only empty stay hooks so far is no exception.
TEST_F(TriggerTest, StaysReachAComponentAddedWhileThePairTouches) {
  Destroy(ball);
  auto* quiet = MakeBall("Quiet", {-0.2f, 0.f}, {0.05f, 0.f});  // slow, but never asleep
  struct EntersOnly : Component {
    void OnTriggerEnter2D(Collider2D*) override { ++enters; }
    int enters = 0;
  };
  auto* enters = quiet->AddComponent<EntersOnly>();
  Destroy(goalLog);
  Frames(1);
  Steps(20);
  EXPECT_EQ(enters->enters, 1);
  auto* late = trigger->AddComponent<ReportLog>();
  Steps(5);
  EXPECT_EQ(late->Count("TriggerStay:Quiet"), 5);
  auto* lateOnBall = quiet->AddComponent<ReportLog>();
  Steps(3);
  EXPECT_EQ(lateOnBall->Count("TriggerStay:Goal"), 3);
  EXPECT_EQ(late->Count("TriggerStay:Quiet"), 8);
}

TEST_F(TriggerTest, SleepingBodiesGetNoStays) {
  Destroy(ball);
  MakeBox("Floor", {0.f, -1.f}, {10.f, 1.f});
  auto* rest = MakeBall("Rest", {0.f, 0.f}, {0.f, 0.f});
  rest->GetComponent<Rigidbody2D>()->SetGravityScale(1.f);
  auto* log = rest->AddComponent<ReportLog>();
  Steps(200);
  ASSERT_TRUE(rest->GetComponent<Rigidbody2D>()->IsSleeping());
  const int stays = log->Count("CollisionStay");
  Steps(20);
  EXPECT_EQ(log->Count("CollisionStay"), stays);
  rest->GetComponent<Rigidbody2D>()->WakeUp();
  Steps(1);
  EXPECT_EQ(log->Count("CollisionStay"), stays + 1);
}

}  // namespace
