/*
 * Checks the number, angle, vector, rectangle and random helpers of the KW and ZEB namespaces
 * against worked values. Where the two answer one question differently, both answers are pinned,
 * so neither helper can stand in for the other unnoticed. Edge inputs such as zero, reversed
 * bounds and the least int are part of the contract tested here. Random helpers are checked by
 * reseeding and expecting the same draw, or by bounds that the draws must keep.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "src/math/EX_Math.h"
#include "src/math/EX_Rect.h"
#include "src/math/EX_Vector.h"
#include "src/math/Random.h"
#include "src/math/UtilMath.h"
#include "src/math/UtilVectorAndAngle.h"

namespace {

using KW::UtilMath;
using KW::UtilVectorAndAngle;
using ZEB::EX_Math;
using ZEB::EX_Vector;

// The absolute tolerance per component allows for the rounding of sines and cosines: a quarter
// turn of (1, 0) may leave x slightly off 0.
void ExpectVec(const glm::vec2& actual, const glm::vec2& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

void ExpectVec(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(UtilMathTest, Wrapping) {
  // The remainder operator of C++ would give -1 here; a wrapped value has to land in 0..4, so -1 +
  // 5 = 4.
  EXPECT_EQ(UtilMath::Wrap(-1, 5), 4);
  EXPECT_EQ(UtilMath::Wrap(7, 5), 2);
  // An exact negative multiple must give 0. Adding the length to a remainder of 0 without a second
  // remainder would give 5.
  EXPECT_EQ(UtilMath::Wrap(-10, 5), 0);
  // A length of 0 returns the value unchanged, as a remainder by 0 is undefined.
  EXPECT_EQ(UtilMath::Wrap(3, 0), 3);
  // The least int divided by -1 overflows, so this pair can't go through a plain remainder.
  EXPECT_EQ(UtilMath::Wrap(-2147483647 - 1, -1), 0);
  EXPECT_FLOAT_EQ(UtilMath::Wrap(-1.5f, 1.f), 0.5f);
  struct Case {
    float (*wrap)(float);
    float in, out;
  };
  // The ends matter: 540 - 360 stays at 180, while 181 passes it and becomes -179. WrapDegree180
  // has a period of 180 (-30 + 180 = 150), and 720 gives 0, not 360.
  const Case cases[] = {
      {UtilMath::WrapDegree180_180, 540, 180},    {UtilMath::WrapDegree180_180, -190, 170},
      {UtilMath::WrapDegree180_180, 181, -179},   {UtilMath::WrapDegree180, -30, 150},
      {UtilMath::WrapDegree360, -90, 270},        {UtilMath::WrapDegree360, 720, 0},
      {UtilMath::WrapRadian, -1, 6.2831855f - 1},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(c.wrap(c.in), c.out) << c.in;
}

TEST(UtilMathTest, SignsParityAndClamps) {
  // A negative odd number has the remainder -1 in C++, so comparing the remainder with 1 would
  // miss it.
  EXPECT_TRUE(UtilMath::IsOdd(-3));
  EXPECT_FALSE(UtilMath::IsEven(-3));
  EXPECT_TRUE(UtilMath::IsEven(0));
  // The least int has no positive counterpart in an int, so it comes back as it is: the result of
  // Abs can be negative.
  EXPECT_EQ(UtilMath::Abs(-2147483647 - 1), -2147483647 - 1);
  EXPECT_EQ(UtilMath::AsSign(0), KW::Sign::Plus);
  EXPECT_EQ(UtilMath::AsSign(-0.5f), KW::Sign::Minus);
  EXPECT_EQ(UtilMath::Flip(3, true), -3);
  // Two zeros are not of the same sign for UtilMath, but they are for EX_Math below.
  EXPECT_FALSE(UtilMath::IsSameSign(0, 0));
  EXPECT_TRUE(UtilMath::IsSameSign(-1.f, -2.f));
  EXPECT_TRUE(EX_Math::IsSameSign(0, 0));
  EXPECT_FALSE(EX_Math::IsSameSign(0, 1));
  // With the bounds reversed the overloads part: the int one ends at the max, 0, the float one at
  // the min, 10.
  EXPECT_EQ(UtilMath::Clamp(5, 10, 0), 0);
  EXPECT_FLOAT_EQ(UtilMath::Clamp(5.f, 10.f, 0.f), 10.f);
  // Limits of -5 and 5 would let the 2 through, but the result still stops at 1.
  EXPECT_FLOAT_EQ(UtilMath::Clamp01(2.f, -5.f, 5.f), 1.f);
  EXPECT_FLOAT_EQ(EX_Math::ClampM1_P1(-3.f), -1.f);
  EXPECT_EQ(EX_Math::Sign(0.f), 0);
  EXPECT_EQ(EX_Math::Sign(-2), -1);
  EXPECT_EQ(EX_Math::AsInt(false), -1);
  EXPECT_FLOAT_EQ(EX_Math::Abs(-4), 4.f);
  // The range is half open: its lower end is within, its upper end is not.
  EXPECT_TRUE(UtilMath::IsWithin(0, 0, 1));
  EXPECT_FALSE(UtilMath::IsWithin(1.f, 0.f, 1.f));
}

TEST(UtilMathTest, AngleRanges) {
  // Emptied first, so that the searches below find only what this test logs.
  engine::Log::ClearEntries();
  struct Case {
    float value, min, max;
    bool within;
  };
  const Case cases[] = {
      {10, -20, 20, true},                                             // -20 wraps to 340: the range crosses 0
      {20, -20, 20, true},                                             // a range across 0 holds its upper end
      {20, 10, 20, false},   {10, 10, 20, true}, {350, 0, 360, true},  // 360 wraps to 0: the whole circle
      {180, -20, 20, false},
  };
  for (const Case& c : cases) EXPECT_EQ(UtilMath::IsWithin_deg(c.value, c.min, c.max), c.within) << c.value;
  EXPECT_FALSE(engine::Log::Contains("Assertion Error"));
  // The same range as -20 to 20, but min is above max as passed, which logs the assertion. It has
  // to come after the check that nothing was logged.
  EXPECT_TRUE(UtilMath::IsWithin_deg(20, 340, 20));  // reported, then answered
  EXPECT_TRUE(engine::Log::Contains("Assertion Error"));
}

TEST(VectorHelpersTest, Angles) {
  // On the x axis the result takes the minus sign: -180 here, and a negative zero for (1, 0).
  // EXPECT_EQ treats both zeros as equal, hence the signbit check.
  EXPECT_FLOAT_EQ(EX_Vector::GetDegree(glm::vec2(-1, 0)), -180.f);
  EXPECT_EQ(EX_Vector::GetDegree(glm::vec2(1, 0)), 0.f);
  EXPECT_TRUE(std::signbit(EX_Vector::GetDegree(glm::vec2(1, 0))));
  EXPECT_FLOAT_EQ(EX_Vector::GetDegree(glm::vec2(0, 3)), 90.f);
  EXPECT_EQ(EX_Vector::GetDegree(glm::vec2(1e-6f, 0)), 0.f);  // the engine's zero
  EXPECT_FLOAT_EQ(EX_Vector::GetDegree(glm::vec3(0, 1, 5)), std::acos(0.f) * KW::kRad2Deg);
  EXPECT_FLOAT_EQ(UtilVectorAndAngle::GetDegree(glm::vec2(-1, 0)), 180.f);
  EXPECT_FLOAT_EQ(UtilVectorAndAngle::GetDegree(glm::vec2(0, -1)), 270.f);
  // The offset is (0, 1) in x and z, a quarter turn; the heights 9 and 0 play no part.
  EXPECT_FLOAT_EQ(UtilVectorAndAngle::GetDegreeXZ(glm::vec3(1, 9, 1), glm::vec3(1, 0, 2)), 90.f);
  ExpectVec(UtilVectorAndAngle::Rotate(glm::vec2(1, 0), 90), glm::vec2(0, 1));
  ExpectVec(EX_Vector::MakeForDeg(180), glm::vec2(-1, 0));
}

TEST(VectorHelpersTest, DampAndEdits) {
  // The length goes down by the amount: 5 - 1 = 4, so the vector is scaled by 4/5. An amount of 6
  // stops at zero instead of turning the vector round.
  ExpectVec(UtilVectorAndAngle::Damp(glm::vec2(3, 4), 1), glm::vec2(2.4f, 3.2f));
  ExpectVec(UtilVectorAndAngle::Damp(glm::vec2(3, 4), 5), glm::vec2(0, 0));
  ExpectVec(UtilVectorAndAngle::Damp(glm::vec2(3, 4), 6), glm::vec2(0, 0));
  ExpectVec(UtilVectorAndAngle::Damp(glm::vec3(3, 4, 0), 0), glm::vec3(3, 4, 0));
  // One turn is taken off at most: 190 becomes -170 and 600 becomes 240, while 180 stays.
  ExpectVec(UtilVectorAndAngle::Clamp180_180(glm::vec3(190, 180, 600)), glm::vec3(-170, 180, 240));
  EXPECT_FLOAT_EQ(UtilVectorAndAngle::Averate(glm::vec2(2, 4)), 3.f);
  EXPECT_FLOAT_EQ(UtilVectorAndAngle::Averate(glm::vec3(1, 2, 3)), 2.f);
  // Without x and z there is no direction on that plane: the hard form answers UP, the soft form
  // below gives zero.
  EXPECT_EQ(UtilVectorAndAngle::AsHardNorm_xz(glm::vec3(0, 5, 0)), KW::HardNormV2::UP);
  EXPECT_TRUE(UtilVectorAndAngle::AsSoftNorm_xy(glm::vec3(0, 0, 5)).IsZero());
  glm::vec2 v(1, 2);
  EX_Vector::AddX_Ref(v, 2);
  EXPECT_EQ(v, glm::vec2(3, 2));
  EXPECT_EQ(EX_Vector::ChangeX_In(v, 9), glm::vec2(9, 2));
  EXPECT_EQ(v, glm::vec2(3, 2));
  // Integer input still gives fractions, 1/2 and 1/4; integer division would make both 0.
  EXPECT_EQ(EX_Vector::Inverse_In(glm::ivec2(2, 4)), glm::vec2(0.5f, 0.25f));
}

TEST(VectorHelpersTest, RectanglePoints) {
  const engine::RectF rect{0, 0, 4, 2};
  ExpectVec(UtilVectorAndAngle::ClosestPosition({9, -3}, rect), {4, 0});
  ExpectVec(UtilVectorAndAngle::ClosestPosition({1, 1}, rect), {1, 1});
  // The point is pulled towards the centre until it meets the edge: half the size is 2, so (10, 1)
  // is scaled by 2/10.
  ExpectVec(UtilVectorAndAngle::CrossPosition({10, 1}, {0, 0}, {4, 4}), {2, 0.2f});
  ExpectVec(UtilVectorAndAngle::CrossPosition({0, 10}, {0, 0}, {4, 4}), {0, 2});
  ExpectVec(UtilVectorAndAngle::CrossPosition({-5, 0}, {0, 0}, {4, 4}), {-2, 0});
  ExpectVec(UtilVectorAndAngle::CrossPosition({12, 1}, rect), {4, 1});  // from the centre (2, 1)
  engine::RandomEngine rng(11);
  for (int i = 0; i < 50; ++i) {
    glm::vec2 p = ZEB::EX_Rect::RandomPoint(rect, rng);
    EXPECT_TRUE(p.x >= 0 && p.x <= 4 && p.y >= 0 && p.y <= 2);
    // These points are relative to the centre, so they span half the size each way: 2 in x and 1
    // in y.
    glm::vec2 c = ZEB::EX_Rect::RandomPoint_PivotCenter(rect, rng);
    EXPECT_TRUE(c.x >= -2 && c.x <= 2 && c.y >= -1 && c.y <= 1);
  }
}

TEST(VectorHelpersTest, RotateToFrames) {
  const glm::vec3 v(1, 2, 3);
  ExpectVec(EX_Vector::RotateTo(v, glm::vec3(0, 0, 5)), v);  // forward: the identity
  ExpectVec(EX_Vector::RotateTo(v, glm::vec3(0, 0, 0)), {0, 0, 0});
  // The parts of v go along right, up and forward: 1 * (0, 0, -1) + 2 * (0, 1, 0) + 3 * (1, 0, 0)
  // = (3, 2, -1).
  ExpectVec(EX_Vector::RotateTo(v, glm::vec3(1, 0, 0)), {3, 2, -1});  // forward +x: right is -z
  ExpectVec(EX_Vector::RotateTo(v, glm::vec3(0, 2, 0)), {0, 3, 0});   // vertical: only forward remains
  // With two points the direction runs from the first to the second, here (0, 0, 1).
  ExpectVec(EX_Vector::RotateTo(v, glm::vec3(1, 1, 1), glm::vec3(1, 1, 2)), v);
  ExpectVec(EX_Vector::AsQuaternion(glm::vec3(1, 0, 0)) * glm::vec3(0, 0, 1), {1, 0, 0});
  // Straight back is the case where the cross product with forward vanishes and gives no axis to
  // turn about.
  ExpectVec(EX_Vector::AsQuaternion(glm::vec3(0, 0, -2)) * glm::vec3(0, 0, 1), {0, 0, -1});
}

TEST(VectorHelpersTest, RandomPicksFollowTheGenerator) {
  engine::RandomEngine a(5), b(5);
  EXPECT_EQ(EX_Vector::RandomRotate_In(glm::vec3(1, 0, 0), 90, a),
            EX_Vector::RandomRotate_In(glm::vec3(1, 0, 0), 90, b));
  EXPECT_EQ(EX_Vector::RandomNorm(a), EX_Vector::RandomNorm(b));
  glm::vec2 turned = EX_Vector::RandomRotate_In(glm::vec2(1, 0), 60, a);
  float degree = EX_Vector::GetDegree(turned);
  // The 60 is the whole spread, 30 to either side; the small excess allows for rounding.
  EXPECT_LE(std::fabs(degree), 30.0001f);
  EXPECT_NEAR(glm::length(turned), 1.f, 1e-5f);
  for (int i = 0; i < 200; ++i) {
    // The upper end is left out, so 2, 3 and 4 are the possible results.
    int r = EX_Vector::MMRandom(glm::ivec2(2, 5), a);
    EXPECT_TRUE(r >= 2 && r < 5) << r;
  }
  // Defaults draw from the engine generator, exactly as engine::Random would.
  engine::Random::InitState(42);
  const float expected = engine::Random::Range(1.f, 2.f);
  engine::Random::InitState(42);
  EXPECT_EQ(UtilVectorAndAngle::GetRandomValue(glm::vec2(1, 2)), expected);
}

TEST(GameRandomTest, WeightAndHalfSphere) {
  ZEB::Random::InitState(9);
  int hits = 0;
  for (int i = 0; i < 4000; ++i) hits += ZEB::Random::Weight(1, 3);
  // One part in 1 + 3 gives 0.25. The standard deviation over 4000 draws is about 0.007, so 0.03
  // leaves ample room.
  EXPECT_NEAR(hits / 4000.0, 0.25, 0.03);
  for (int i = 0; i < 200; ++i) EXPECT_FALSE(ZEB::Random::Weight(0, 5));
  for (int i = 0; i < 50; ++i) EXPECT_GE(ZEB::Random::onUnitHalfSphere().y, 0.f);
  ZEB::Random::InitState(9);
  const float first = ZEB::Random::value();
  ZEB::Random::InitState(9);
  EXPECT_EQ(ZEB::Random::value(), first);
  // Each range has equal ends, so nothing is left to chance: hue 0 at full saturation and value is
  // red, with alpha 1.
  engine::Color c = ZEB::Random::ColorHSV(0.f, 0.f, 1.f, 1.f, 1.f, 1.f);
  EXPECT_FLOAT_EQ(c.r, 1.f);
  EXPECT_FLOAT_EQ(c.g, 0.f);
  EXPECT_FLOAT_EQ(c.a, 1.f);
}

}  // namespace
