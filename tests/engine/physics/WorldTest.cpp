// The world as a whole: determinism, transform sync, the frame loop, queries, joints, mass.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using namespace physics_test;

namespace {

// Adds nothing to the engine fixture. The tests use its Frames(), and the determinism test also
// replaces its engine_ to get a second fresh world.
class WorldTest : public testing_support::EngineTest {};

// A busy scene: a floor, walkers both ways, a stretching capsule, triggers, falling balls.
std::vector<GameObject*> BuildBusyScene() {
  // The order of the pushes is part of the result: two runs compare their poses index by index. 8
  // walkers with root and wheel and 6 balls make 22 entries; the plank is left out because
  // RunBusyScene steers it.
  std::vector<GameObject*> movers;
  MakeBox("Floor", {0.f, -0.5f}, {40.f, 1.f});
  MakeBox("Ramp", {6.f, 0.f}, {4.f, 1.f}, 20.f);
  for (int i = 0; i < 8; ++i) {
    // Starts run from x = -8 to 6 in steps of 2. Odd walkers get a motor speed of 200 and even
    // ones -150, so neighbours drive in opposite directions and meet.
    Walker w =
        MakeWalker("Kitty" + std::to_string(i), {-8.f + 2.f * static_cast<float>(i), 0.f}, i % 2 ? 200.f : -150.f);
    movers.push_back(w.root);
    movers.push_back(&w.wheel->gameObject());
  }
  for (int i = 0; i < 6; ++i) {
    auto* ball =
        MakeBall("Ball" + std::to_string(i), {-5.f + 1.7f * static_cast<float>(i), 3.f + 0.3f * i}, {0.3f, 0.f});
    // MakeBall switches gravity off; these balls have to fall onto the scene. They start between 3
    // and 4.5 high, so they do not all land at the same step.
    ball->GetComponent<Rigidbody2D>()->SetGravityScale(1.f);
    movers.push_back(ball);
  }
  auto* plank = CreateGameObject("Plank");
  plank->transform().SetPosition({-2.f, 1.5f, 0.f});
  plank->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  // RunBusyScene finds the capsule by this name, so no other object of the scene may be called
  // "Body".
  auto* shape = CreateGameObject("Body", plank);
  auto* capsule = shape->AddComponent<CapsuleCollider2D>();
  capsule->SetDirection(CapsuleDirection2D::Horizontal);
  capsule->SetSize({3.f, 0.6f});
  // The log makes the run deliver trigger reports as well, so their hooks are part of what is
  // repeated.
  MakeBox("Zone", {0.f, 0.5f}, {2.f, 1.f}, 0.f, true)->AddComponent<ReportLog>();
  return movers;
}

void RunBusyScene(int steps) {
  // Needs the scene of BuildBusyScene in the current engine, since the lookup goes by name.
  auto* capsule = FindGameObject("Body")->GetComponent<CapsuleCollider2D>();
  for (int i = 0; i < steps; ++i) {
    // Time comes from the step index, not from a clock, so both runs feed the same floats to the
    // capsule. Its length swings between 2 and 4 and its tilt between -20 and 20 degrees, one full
    // tilt cycle taking about 628 steps.
    const float t = static_cast<float>(i) * 0.02f;
    capsule->SetSize({3.f + std::sin(t), 0.6f});
    capsule->transform().SetLocalEulerAngles({0.f, 0.f, 20.f * std::sin(t * 0.5f)});
    Physics2D::Simulate(0.02f);
  }
}

TEST_F(WorldTest, TwoRunsOfTheSameSceneAreBitIdenticalAfter3000Steps) {
  std::vector<glm::vec3> first;
  for (int run = 0; run < 2; ++run) {
    if (run == 1) {
      // The old engine must be gone before the new one is built: assigning the make_unique result
      // directly would construct the second while the first still lives. Only the copied poses in
      // `first` are carried over, never the first run's object pointers.
      engine_.reset();
      engine_ = std::make_unique<Engine>();
    }
    auto movers = BuildBusyScene();
    RunBusyScene(3000);
    std::vector<glm::vec3> poses;
    for (GameObject* go : movers) poses.push_back({Pos(go).x, Pos(go).y, go->transform().eulerAngles().z});
    if (run == 0) {
      first = poses;
      continue;
    }
    // Has to stop the test on a mismatch, because the memcmp below reads the same number of bytes
    // from both vectors.
    ASSERT_EQ(poses.size(), first.size());
    // Compares bits, not values, so there is no tolerance: even 0 and -0 would count as a
    // difference.
    EXPECT_EQ(std::memcmp(poses.data(), first.data(), poses.size() * sizeof(glm::vec3)), 0);
    bool moved = false;
    // Two runs that left every pose at zero would match too, so at least one pose must differ from
    // zero.
    for (std::size_t i = 0; i < poses.size(); ++i) moved |= poses[i] != glm::vec3(0.f);
    EXPECT_TRUE(moved);
  }
}

TEST_F(WorldTest, TransformsAndBodiesFollowEachOther) {
  auto* ball = MakeBall("Ball", {0.f, 0.f}, {1.f, 0.f});
  Steps(50);
  EXPECT_NEAR(Pos(ball).x, 1.f, 1e-4f) << "the step moves the transform";
  // Game code moves the transform: the body goes there and keeps its velocity.
  ball->transform().SetPosition({5.f, 2.f, 0.f});
  ball->transform().SetEulerAngles({0.f, 0.f, 30.f});
  Steps(1);
  auto* rb = ball->GetComponent<Rigidbody2D>();
  // The 5 set on the transform plus one step at the kept speed: 5 + 1 × 0.02 = 5.02.
  EXPECT_NEAR(rb->position().x, 5.02f, 1e-4f);
  EXPECT_NEAR(rb->position().y, 2.f, 1e-5f);
  EXPECT_NEAR(rb->rotation(), 30.f, 1e-3f);
  // Moving a parent moves the bodies below it.
  auto* holder = CreateGameObject("Holder");
  ball->transform().SetParent(&holder->transform());
  holder->transform().SetPosition({0.f, 10.f, 0.f});
  Steps(1);
  // The ball moves along x only, so the whole change in y, from 2 to 12, comes from the holder.
  EXPECT_NEAR(rb->position().y, 12.f, 1e-4f);
  EXPECT_NEAR(ball->transform().position().y, 12.f, 1e-4f);
}

// A body that cannot turn keeps its transform's rotation untouched step after step, until game
// code turns either; a body moved under another moving one is written after it.
TEST_F(WorldTest, WriteBacksFollowTurnsAndNewParents) {
  // The child is created before its later parent on purpose: writing the transforms back in
  // creation order would move the child again when the parent's turn comes.
  auto* child = MakeBall("Child", {0.f, 3.f}, {0.f, 1.f});
  auto* parent = MakeBall("Parent", {0.f, 0.f}, {1.f, 0.f});
  auto* rb = parent->GetComponent<Rigidbody2D>();
  rb->SetFreezeRotation(true);
  Steps(5);
  const glm::quat still = parent->transform().rotation();
  Steps(5);
  // Compared exactly: converting the body's angle back to a quaternion at every step could change
  // the last bits.
  EXPECT_EQ(parent->transform().rotation(), still);
  parent->transform().SetEulerAngles({0.f, 0.f, 40.f});
  Steps(2);
  EXPECT_NEAR(rb->rotation(), 40.f, 1e-3f);
  EXPECT_NEAR(parent->transform().eulerAngles().z, 40.f, 1e-3f);
  // Freezing keeps the simulation from turning the body, but a rotation set by code must still
  // reach the transform.
  rb->SetRotation(10.f);
  Steps(2);
  EXPECT_NEAR(parent->transform().eulerAngles().z, 10.f, 1e-3f);

  child->transform().SetParent(&parent->transform());
  auto* childBody = child->GetComponent<Rigidbody2D>();
  // Parent and child move along different axes. If the parent's write carried the child along, the
  // child would be off by 1 × 0.02 = 0.02 in x, far above the tolerance.
  for (int i = 0; i < 10; ++i) {
    Steps(1);
    EXPECT_NEAR(Pos(child).x, childBody->position().x, 1e-5f) << "the parent was written after the child";
    EXPECT_NEAR(Pos(child).y, childBody->position().y, 1e-5f);
  }
}

// A body below non-body objects is written in the world, whatever frames they make (turned and
// scaled in the plane, mirrored, stretched unevenly, tilted out of the plane); its height along
// z stays.
TEST_F(WorldTest, ChildBodiesAreWrittenThroughAnyFrameAbove) {
  struct Case {
    const char* what;
    glm::vec3 turn;  // Euler degrees of the holder
    glm::vec3 scale;
  };
  // The z scale of 3 and the half turn about y also put the ball's height to the test, since it
  // has to stay at 0.7 in the world.
  const Case cases[] = {
      {"turned, scaled evenly", {0.f, 0.f, 35.f}, {2.f, 2.f, 1.f}},
      {"mirrored", {0.f, 0.f, -20.f}, {-1.f, -1.f, 3.f}},
      {"stretched unevenly", {0.f, 0.f, 35.f}, {2.f, 0.5f, 1.f}},
      {"tilted out of the plane", {0.f, 180.f, 10.f}, {1.f, 1.f, 1.f}},
  };
  for (const Case& c : cases) {
    // The turn sits on the outer object and the scale on the inner one, so the ball's frame is
    // combined from two levels.
    auto* top = CreateGameObject(std::string("Top ") + c.what);
    top->transform().SetPosition({1.f, 2.f, 0.f});
    top->transform().SetEulerAngles(c.turn);
    auto* holder = CreateGameObject("Holder", top);
    holder->transform().SetLocalScale(c.scale);
    auto* ball = MakeBall("Ball", {3.f, 1.f}, {1.f, 0.5f});
    ball->transform().SetParent(&holder->transform());
    // Set in world coordinates after the parenting, so each case starts from the same place
    // whatever the frame does to local values.
    ball->transform().SetPosition({3.f, 1.f, 0.7f});
    ball->GetComponent<Rigidbody2D>()->SetAngularVelocity(90.f);
    Steps(20);
    const auto* rb = ball->GetComponent<Rigidbody2D>();
    const glm::vec3 at = ball->transform().position();
    EXPECT_NEAR(at.x, rb->position().x, 1e-4f) << c.what;
    EXPECT_NEAR(at.y, rb->position().y, 1e-4f) << c.what;
    EXPECT_NEAR(at.z, 0.7f, 1e-4f) << c.what;
    // 20 steps of 0.02 s are 0.4 s, so x goes from 3 to 3 + 1 × 0.4 = 3.4. The holder's scale must
    // not stretch the motion.
    EXPECT_NEAR(rb->position().x, 3.4f, 1e-3f) << c.what;
    const glm::vec3 right = ball->transform().right();
    // The remainder folds the difference into -180..180, so angles a full turn apart count as
    // equal. Without drag the ball would turn 90 × 0.4 = 36 degrees, hence the bound of 30 below.
    EXPECT_NEAR(std::remainder(glm::degrees(std::atan2(right.y, right.x)) - rb->rotation(), 360.f), 0.f, 1e-2f)
        << c.what;
    EXPECT_GT(rb->rotation(), 30.f) << c.what;  // it turned (a little drag slows it)
    // This ball ends near (3.4, 1.2) and the next one starts at (3, 1). With radii of 0.25 the two
    // would overlap if this tree stayed.
    Destroy(top);
  }
}

// Bodies below a moving body (or on its object) that are not written themselves (static, not
// simulated) are carried along: before the next step they and their shapes are where their
// transforms went.
TEST_F(WorldTest, BodiesCarriedByAMovingBodyFollowIt) {
  auto* mover = MakeBall("Mover", {0.f, 0.f}, {1.f, 0.f});
  // Builds a body whose collider sits on a child, 0.5 to the right. The collider is added first,
  // so the body must take over a collider that already exists; attachedColliders().front() below
  // relies on that.
  auto rider = [&](const char* name, float y) {
    auto* go = CreateGameObject(name, mover);
    go->transform().SetLocalPosition({0.f, y, 0.f});
    auto* shape = CreateGameObject("Shape", go);
    shape->transform().SetLocalPosition({0.5f, 0.f, 0.f});
    shape->AddComponent<BoxCollider2D>()->SetSize({0.2f, 0.2f});
    return go->AddComponent<Rigidbody2D>();
  };
  Rigidbody2D* still = rider("Static", 2.f);
  still->SetBodyType(RigidbodyType2D::Static);
  Rigidbody2D* off = rider("NotSimulated", 4.f);
  off->SetSimulated(false);
  Rigidbody2D* twin = mover->AddComponent<Rigidbody2D>();  // a second body on the same object
  twin->SetBodyType(RigidbodyType2D::Static);
  Steps(50);
  // The last step moved the transforms after the carried bodies had been placed. Syncing here
  // brings them up to date without another step, which would move the mover again.
  Physics2D::World().SyncTransforms();
  // Without this, bodies that all stayed at x = 0 would pass the comparisons below.
  EXPECT_GT(Pos(mover).x, 0.9f);
  for (Rigidbody2D* rb : {still, off, twin}) {
    EXPECT_EQ(rb->position(), Pos(&rb->gameObject())) << rb->gameObject().name();
    EXPECT_NEAR(rb->position().x, Pos(mover).x, 1e-5f) << rb->gameObject().name();
  }
  const Collider2D* shape = still->attachedColliders().front();
  const glm::vec2 shapeAt = Pos(&shape->gameObject());
  EXPECT_TRUE(shape->OverlapPoint(shapeAt));
  // The box is only 0.2 wide, so the point 0.5 to its left, at the body's own origin, lies
  // outside. A shape that lost its child's offset would be found there.
  EXPECT_FALSE(shape->OverlapPoint(shapeAt - glm::vec2(0.5f, 0.f)));
}

TEST_F(WorldTest, TheFrameLoopStepsTheWorldAfterFixedUpdate) {
  struct Pusher : Component {
    void FixedUpdate() override {
      // The force acts for one step only, so it is added again in each FixedUpdate; 50 calls give
      // 50 × 10 × 0.02 = 10 units per second.
      GetComponent<Rigidbody2D>()->AddForce({10.f, 0.f});
      ++steps;
    }
    int steps = 0;
  };
  auto* ball = MakeBall("Ball", {0.f, 0.f}, {0.f, 0.f});
  auto* pusher = ball->AddComponent<Pusher>();
  Frames(30);  // one second at 30 frames per second: 50 physics steps of 0.02 s
  EXPECT_EQ(pusher->steps, 50);
  EXPECT_EQ(Physics2D::World().stepCount(), 50u);
  // 10 N on the 1 kg ball for a second: v = 10, x = 5 (with the step's first-order error).
  EXPECT_NEAR(ball->GetComponent<Rigidbody2D>()->velocity().x, 10.f, 1e-3f);
  // Each step updates the velocity before the position, so the sum is 10 × 0.02² × (1 + ... + 50)
  // = 5.1, not 5; the tolerance covers that.
  EXPECT_NEAR(Pos(ball).x, 5.f, 0.15f);
}

TEST_F(WorldTest, RayCastsFindTheFirstOrEveryHitWithinTheMask) {
  // Along the ray the near faces lie at 1.5 (Near), 3 (Zone), 4.5 (Far) and 6.5 (Skipped). Far is
  // created before Zone, so the order expected from RaycastAll is by distance, not by creation.
  MakeBox("Near", {2.f, 0.f}, {1.f, 1.f});
  MakeBox("Far", {5.f, 0.f}, {1.f, 1.f})->SetLayer(8);
  MakeBox("Zone", {3.5f, 0.f}, {1.f, 1.f}, 0.f, true);
  MakeBox("Skipped", {7.f, 0.f}, {1.f, 1.f})->SetLayer(LayerMask::kIgnoreRaycastLayer);

  RaycastHit2D hit = Physics2D::Raycast({0.f, 0.f}, {2.f, 0.f});  // direction need not be unit
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject().name(), "Near");
  // The direction has length 2, but the distance is in world units. The range of 1.479 to 1.501
  // accepts the face at 1.5 or slightly in front of it.
  EXPECT_NEAR(hit.distance, 1.5f - 0.01f, 0.011f);
  EXPECT_NEAR(hit.normal.x, -1.f, 1e-5f);

  auto all = Physics2D::RaycastAll({0.f, 0.f}, {1.f, 0.f});
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].collider->gameObject().name(), "Near");
  EXPECT_EQ(all[1].collider->gameObject().name(), "Zone");
  EXPECT_EQ(all[2].collider->gameObject().name(), "Far");

  EXPECT_EQ(Physics2D::Raycast({0.f, 0.f}, {1.f, 0.f}, 10.f, LayerMask::Bit(8)).collider->gameObject().name(), "Far");
  EXPECT_FALSE(Physics2D::Raycast({0.f, 0.f}, {1.f, 0.f}, 1.f)) << "too short";
  EXPECT_FALSE(Physics2D::Raycast({0.f, 0.f}, {0.f, 0.f})) << "no direction, no ray";
  // Stays in force for the rest of the test: Zone drops out here, and the last ray below passes
  // through it to reach Far.
  Physics2D::SetQueriesHitTriggers(false);
  EXPECT_EQ(Physics2D::RaycastAll({0.f, 0.f}, {1.f, 0.f}).size(), 2u);

  // A ray that starts inside a collider hits it at once.
  hit = Physics2D::Raycast({2.f, 0.f}, {1.f, 0.f});
  EXPECT_EQ(hit.collider->gameObject().name(), "Near");
  EXPECT_EQ(hit.distance, 0.f);
  Physics2D::SetQueriesStartInColliders(false);
  EXPECT_EQ(Physics2D::Raycast({2.f, 0.f}, {1.f, 0.f}).collider->gameObject().name(), "Far");
}

TEST_F(WorldTest, LayerNamesAndBadArgumentsAreReported) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_TRUE(LayerMask::SetLayerName(12, "GoalBox"));
  EXPECT_EQ(LayerMask::NameToLayer("GoalBox"), 12);
  // Bits 12 and 0 give 4097; the unknown name adds no bit.
  EXPECT_EQ(LayerMask::GetMask({"GoalBox", "Default", "Nowhere"}), (1u << 12) | 1u);
  EXPECT_FALSE(LayerMask::SetLayerName(13, "GoalBox")) << "a name belongs to one layer";
  EXPECT_FALSE(LayerMask::SetLayerName(32, "Beyond"));
  Physics2D::IgnoreLayerCollision(3, 40);
  EXPECT_TRUE(Log::Contains("must both lie in 0..31"));
  // Every bit but 6 is set, so layer 5 meets all layers except 6. The query below asks with the
  // layers swapped, because the setting must hold both ways.
  Physics2D::SetLayerCollisionMask(5, ~(1u << 6));
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(6, 5));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(5, 7));
  LayerMask::SetLayerName(12, "");
}

TEST_F(WorldTest, HingeJointHoldsItsAnchorAndLimits) {
  // A pendulum: a bar hinged to the world at (0, 0) by its left end.
  auto* bar = MakeBox("Bar", {1.f, 0.f}, {2.f, 0.2f});
  // The drag lets the swing die out within the 6 seconds simulated below; the checks need the bar
  // at rest.
  bar->AddComponent<Rigidbody2D>()->SetAngularDrag(3.f);
  auto* hinge = bar->AddComponent<HingeJoint2D>();
  // Local to the bar: its centre is at x = 1 and it is 2 long, so -1 is the left end, at the
  // world's origin.
  hinge->SetAnchor({-1.f, 0.f});
  EXPECT_NEAR(hinge->connectedAnchor().x, 0.f, 1e-6f) << "placed under the anchor, in the world";
  Steps(300);
  // It swings down about the hinge and comes to hang there; the hinge point stays put.
  auto* rb = bar->GetComponent<Rigidbody2D>();
  // The bar's left end, computed from the body's pose. Hanging straight down, with the centre at
  // (0, -1) and a rotation of -90, it gives (0, -1) + (0, 1) = (0, 0).
  const glm::vec2 end = rb->position() + glm::vec2(-std::cos(rb->rotation() * 3.14159265f / 180.f),
                                                   -std::sin(rb->rotation() * 3.14159265f / 180.f));
  EXPECT_NEAR(glm::length(end), 0.f, 0.01f);
  EXPECT_NEAR(rb->position().y, -1.f, 0.02f);

  // With limits of 0..30 degrees (clockwise turns), it hangs at most 30 degrees down.
  Destroy(bar);
  // Lets the destroyed bar leave the world first; the new one is put in the same place and would
  // collide with it.
  Steps(1);
  auto* limited = MakeBox("Limited", {1.f, 0.f}, {2.f, 0.2f});
  limited->AddComponent<Rigidbody2D>();
  auto* h2 = limited->AddComponent<HingeJoint2D>();
  h2->SetAnchor({-1.f, 0.f});
  h2->SetLimits({0.f, 30.f});
  h2->SetUseLimits(true);
  Steps(200);
  EXPECT_NEAR(h2->jointAngle(), 30.f, 1.f);
  // The joint counts clockwise turns as positive and the body counts them as negative, hence 30
  // there and -30 here.
  EXPECT_NEAR(limited->GetComponent<Rigidbody2D>()->rotation(), -30.f, 1.f);
  // A minimum above the maximum is refused as a whole, so the earlier limits stay in force.
  h2->SetLimits({10.f, 5.f});
  EXPECT_TRUE(Log::Contains("lies above their maximum"));
  EXPECT_EQ(h2->limits().max, 30.f);
}

TEST_F(WorldTest, JointsWaitForTheirBodiesAndComeBackWithThem) {
  MakeBox("Floor", {0.f, -0.5f}, {40.f, 1.f});
  Walker w = MakeWalker("Kitty", {0.f, 0.f}, 200.f);
  Steps(1);
  ASSERT_NE(w.joint->joint(), nullptr);
  w.body->SetEnabled(false);  // the chassis leaves the world: the joint goes with it
  // Checked before any step: the handle must be cleared at once, because Box2D destroys a body's
  // joints together with the body.
  EXPECT_EQ(w.joint->joint(), nullptr);
  w.body->SetEnabled(true);
  Steps(1);
  EXPECT_NE(w.joint->joint(), nullptr);
  EXPECT_EQ(w.joint->motor().motorSpeed, 200.f);
  Steps(100);
  // The rebuilt joint must drive again, not just exist. 200 degrees per second on a wheel of
  // radius 0.15 roll at about 0.52 units per second, so 0.4 leaves some room for slip.
  EXPECT_GT(w.body->velocity().x, 0.4f);
}

TEST_F(WorldTest, MassIsSetOrComesFromTheColliders) {
  auto* box = MakeBox("Box", {0.f, 0.f}, {2.f, 1.f});
  auto* rb = box->AddComponent<Rigidbody2D>();
  EXPECT_FLOAT_EQ(rb->mass(), 1.f);
  rb->SetMass(4.f);
  EXPECT_FLOAT_EQ(rb->mass(), 4.f);
  // m(w² + h²) / 12 = 4 × 5 / 12, about 1.67: setting the mass must rescale the inertia as well.
  EXPECT_NEAR(rb->inertia(), 4.f * (4.f + 1.f) / 12.f, 0.05f) << "spread like a 2 x 1 box";
  rb->SetUseAutoMass(true);
  box->GetComponent<BoxCollider2D>()->SetDensity(3.f);
  // The box's area is 2 × 1 = 2, and at density 3 that makes 6, replacing the 4 set by hand.
  EXPECT_NEAR(rb->mass(), 6.f, 0.1f) << "area times density";
  rb->SetMass(-1.f);
  EXPECT_TRUE(Log::Contains("the mass must be a positive number"));
  EXPECT_NEAR(rb->mass(), 6.f, 0.1f);
}

TEST_F(WorldTest, BodyTypesKinematicAndStatic) {
  auto* ball = MakeBall("Ball", {0.f, 0.f}, {0.f, 0.f});
  auto* rb = ball->GetComponent<Rigidbody2D>();
  rb->SetGravityScale(1.f);
  // The gravity scale stays at 1 through the whole test, so it is the body type alone that keeps
  // the ball from falling.
  rb->SetBodyType(RigidbodyType2D::Static);
  Steps(20);
  EXPECT_EQ(Pos(ball), glm::vec2(0.f, 0.f));
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  rb->SetVelocity({1.f, 0.f});
  Steps(50);
  EXPECT_NEAR(Pos(ball).x, 1.f, 1e-4f);
  EXPECT_NEAR(Pos(ball).y, 0.f, 1e-6f) << "kinematic bodies ignore gravity";
  // Stopped first, so that the move alone accounts for the new position and for the velocity
  // checked at the end.
  rb->SetVelocity({0.f, 0.f});
  rb->MovePosition({1.5f, 0.5f});
  Steps(1);
  EXPECT_NEAR(Pos(ball).x, 1.5f, 1e-4f);
  EXPECT_NEAR(Pos(ball).y, 0.5f, 1e-4f);
  // Covering 0.5 in one step of 0.02 s equals 25 units per second on each axis; none of that may
  // remain, or the body would fly on.
  EXPECT_EQ(rb->velocity(), glm::vec2(0.f)) << "a move leaves no velocity behind";
}

}  // namespace
