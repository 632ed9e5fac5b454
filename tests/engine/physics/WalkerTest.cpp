// Walkers built like the game's kittens: a body on a motor-driven wheel.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using namespace physics_test;

namespace {

// Drives a motorised wheel-and-body walker over static boxes and compares where it ends up, and
// how fast, with values worked out from the motor. The boxes come first, then the walker; Steps
// advances the world in 0.02 s steps, and the readings are taken only after it has had time to
// settle.
constexpr float kPi = 3.14159265f;

class WalkerTest : public testing_support::EngineTest {};

TEST_F(WalkerTest, RollsOnAFlatFloorAtTheMotorSpeed) {
  MakeBox("Floor", {0.f, -0.5f}, {60.f, 1.f});
  const float motor = 200.f;  // degrees per second
  Walker w = MakeWalker("Kitty", {-20.f, 0.f}, motor);
  Steps(150);  // settle and reach speed
  // Rolling without slip, the body moves at angular speed times radius: 200 degrees per second is
  // about 3.49 radians per second.
  const float expected = motor * kPi / 180.f * w.wheelRadius;
  const float x0 = Pos(w.root).x;
  Steps(100);
  const float measured = (Pos(w.root).x - x0) / 2.f;  // over 2 seconds
  EXPECT_NEAR(measured, expected, expected * 0.05f);
  EXPECT_NEAR(w.body->velocity().x, expected, expected * 0.05f);
  // The floor's centre is at -0.5 and it is 1 high, so its top is y = 0 and the wheel's centre
  // belongs one radius above.
  EXPECT_NEAR(Pos(&w.wheel->gameObject()).y, w.wheelRadius, 0.05f) << "the wheel stays on the floor";
  EXPECT_NEAR(w.joint->jointSpeed(), motor, motor * 0.02f) << "the motor speed reads back in degrees per second";
}

TEST_F(WalkerTest, TurnsWhenTheMotorSpeedChangesSign) {
  MakeBox("Floor", {0.f, -0.5f}, {60.f, 1.f});
  Walker w = MakeWalker("Kitty", {0.f, 0.f}, 200.f);
  Steps(100);
  EXPECT_GT(w.body->velocity().x, 0.4f);
  const float xTurn = Pos(w.root).x;

  JointMotor2D m = w.joint->motor();
  m.motorSpeed = -m.motorSpeed;
  // Changing the copy does nothing until it is handed back to the joint.
  w.joint->SetMotor(m);
  EXPECT_FLOAT_EQ(w.joint->motor().motorSpeed, -200.f);
  Steps(150);
  EXPECT_LT(w.body->velocity().x, -0.4f);
  EXPECT_LT(Pos(w.root).x, xTurn) << "it came back past the point where it turned";
}

TEST_F(WalkerTest, ClimbsATwentyDegreeSlope) {
  // A floor, then a ramp rising at 20 degrees from x = 0, then a ledge.
  MakeBox("Floor", {-5.f, -0.5f}, {10.f, 1.f});
  const float angle = 20.f * kPi / 180.f;
  const float rampLength = 4.f;
  const glm::vec2 top{rampLength * std::cos(angle), rampLength * std::sin(angle)};
  // The ramp's top surface runs from (0, 0) to `top`.
  const glm::vec2 centre = top * 0.5f + glm::vec2(std::sin(angle), -std::cos(angle)) * 0.5f;
  // Half the 1-unit thickness along the downward normal (sin, -cos) puts the centre near (2.05,
  // 0.21), so the ledge's left edge meets the ramp's top end.
  MakeBox("Ramp", centre, {rampLength, 1.f}, 20.f);
  MakeBox("Ledge", {top.x + 5.f, top.y - 0.5f}, {10.f, 1.f});

  Walker w = MakeWalker("Kitty", {-2.f, 0.f}, 200.f);
  Steps(900);
  EXPECT_GT(Pos(w.root).x, top.x + 0.5f) << "it reached the ledge";
  EXPECT_NEAR(Pos(&w.wheel->gameObject()).y, top.y + w.wheelRadius, 0.05f);
  EXPECT_GT(w.body->velocity().x, 0.4f) << "and walks on";
}

}  // namespace
