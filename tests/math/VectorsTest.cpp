/*
 * Checks the numeric behaviour of the vector, sign, direction and rounding types, in part with
 * small tables run through one loop. A hard unit vector has to point somewhere, so zero input
 * becomes up, while a soft one may stay zero. Angles come in several conventions with different
 * zero directions and turning senses. The random checks seed their own generators, so a run
 * repeats.
 */
#include "src/math/Vectors.h"

#include <cmath>

#include <gtest/gtest.h>

#include "src/math/Direction.h"
#include "src/math/Mass.h"
#include "src/math/Pos2Extension.h"
#include "src/math/Sign.h"

namespace KW {
namespace {

TEST(VectorsTest, NormalisationHardAndSoft) {
  struct Case {
    float x, y;
    float hardX, hardY;
    float softX, softY;
  };
  // Only the zero row separates the two types: (0, 0) becomes (0, 1) when hard and stays (0, 0)
  // when soft. The vector (3, 4) has length 5, hence 0.6 and 0.8.
  const Case cases[] = {
      {0, 0, 0, 1, 0, 0},
      {3, 4, 0.6f, 0.8f, 0.6f, 0.8f},
      {1, 0, 1, 0, 1, 0},
      {0, -5, 0, -1, 0, -1},
  };
  for (const Case& c : cases) {
    HardNormV2 h(c.x, c.y);
    SoftNormV2 s(c.x, c.y);
    EXPECT_FLOAT_EQ(h.x(), c.hardX) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(h.y(), c.hardY) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(s.x(), c.softX) << c.x << "," << c.y;
    EXPECT_FLOAT_EQ(s.y(), c.softY) << c.x << "," << c.y;
  }
  EXPECT_TRUE(SoftNormV2(0, 0).IsZero());
  EXPECT_EQ(HardNormV2(SoftNormV2(0, 0)), HardNormV2::UP);
  EXPECT_EQ(SoftNormV2(0, 0).AsHard(), HardNormV2::UP);
  // The built-in diagonals are exactly what normalising (±1, ±1) gives.
  EXPECT_EQ(HardNormV2(1, 1), HardNormV2::RIGHT_UP);
  EXPECT_EQ(HardNormV2(-1, -1), HardNormV2::LEFT_DOWN);
  EXPECT_EQ(SoftNormV2(-1, 1), SoftNormV2::UP_LEFT);
  EXPECT_EQ(HardNormV2::DEFAULT, HardNormV2::UP);
  EXPECT_TRUE(SoftNormV2::DEFAULT.IsZero());
  EXPECT_FLOAT_EQ(V2(V2::ONE).length(), 1.f);
  EXPECT_TRUE(V2(V2::ZERO) == V2(0, 0));
}

TEST(VectorsTest, AnglesOfFreeVectors) {
  struct Case {
    V2 v;
    float rad, deg, degWorld;
  };
  // In these rows degWorld is 90 minus deg: left gives 90 - 180 = -90, down gives 90 - (-90) =
  // 180. A zero vector reads as angle 0, the same as right.
  const Case cases[] = {
      {{0, 0}, 0, 0, 90},
      {{-1, 0}, 3.1415927f, 180, -90},
      {{0, -2}, -1.5707964f, -90, 180},
      {{0, 1}, 1.5707964f, 90, 0},
      {{1, 0}, 0, 0, 90},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(c.v.rad(), c.rad) << c.v.ToString();
    EXPECT_FLOAT_EQ(c.v.deg(), c.deg) << c.v.ToString();
    EXPECT_FLOAT_EQ(c.v.degWorld(), c.degWorld) << c.v.ToString();
  }
  EXPECT_FLOAT_EQ(V2(0, 1).GetRotatePos(90).x, -1.f);
  EXPECT_NEAR(V2(0, 1).GetRotatePos(90).y, 0.f, 1e-6f);
  // World angle 0 is math angle 90. The expected value goes through cosine and sine too, because
  // the float cosine of 90 degrees is not exactly 0.
  EXPECT_EQ(V2::MakeForDeg_World(0), HardNormV2(std::cos(90 * kDeg2Rad), std::sin(90 * kDeg2Rad)));
  glm::vec2 up = V2::MakeForDegAsVector2(0);
  EXPECT_NEAR(up.x, 0.f, 1e-6f);
  EXPECT_FLOAT_EQ(up.y, 1.f);
}

TEST(VectorsTest, UnitVectorAnglesAndRotation) {
  EXPECT_FLOAT_EQ(HardNormV2::LEFT.deg_Math(), 180.f);
  EXPECT_FLOAT_EQ(HardNormV2::DOWN.deg_Math(), -90.f);
  EXPECT_FLOAT_EQ(HardNormV2::RIGHT.deg_HostUI(), -90.f);
  EXPECT_FLOAT_EQ(HardNormV2::UP.deg_HostWorld(), 0.f);
  EXPECT_FLOAT_EQ(HardNormV2::RIGHT.eulerAnglesWorld().y, 90.f);
  HardNormV2 h = HardNormV2::RIGHT;
  h.RotateDeg(90);
  EXPECT_NEAR(h.x(), 0.f, 1e-6f);
  EXPECT_FLOAT_EQ(h.y(), 1.f);
  // No clamping: a component that float error pushed past 1 yields no number.
  HardNormV2 pushed(1.f, 0.16f);
  // (1, 0.16) lies about 9.09 degrees above right, so a turn by -9.1 puts it almost on the axis,
  // where rounding lifts x just past 1. The assertion below makes sure that this happened before
  // the NaN check relies on it.
  pushed.RotateDeg(-9.1f);
  ASSERT_GT(pushed.x(), 1.f);
  EXPECT_TRUE(std::isnan(pushed.rad_Math()));
}

TEST(VectorsTest, ArithmeticAndEquality) {
  V2 a(1, 2), b(3, 4);
  EXPECT_EQ(a + b, V2(4, 6));
  EXPECT_EQ(b - a, V2(2, 2));
  EXPECT_EQ(a * b, V2(3, 8));
  EXPECT_EQ(b / a, V2(3, 2));
  EXPECT_EQ(2.f * a, V2(2, 4));
  EXPECT_EQ(a / 2.f, V2(0.5f, 1));
  EXPECT_EQ(4.f / a, V2(4, 2));
  EXPECT_EQ(HardNormV2::RIGHT + HardNormV2::UP, V2(1, 1));
  EXPECT_EQ(a + HardNormV2::RIGHT, V2(2, 2));
  EXPECT_EQ(HardNormV2::UP * 3.f, V2(0, 3));
  EXPECT_TRUE(a != b);
  EXPECT_TRUE(HardNormV2::UP.Equals(V2(0, 1)));
  EXPECT_FALSE(HardNormV2::UP.Equals(HardNormV2::UP));  // only a free vector compares equal
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());

  V2 v(1, 1);
  // Scale changes v itself, as the next check shows, while Vertical further down returns (-y, x)
  // and leaves v at (3, 0).
  EXPECT_EQ(v.Scale(2, 3), V2(2, 3));
  EXPECT_EQ(v, V2(2, 3));
  EXPECT_EQ(v.Set(1, 1).AddX(2).AddY(-1), V2(3, 0));
  EXPECT_EQ(v.Vertical(), V2(-0.f, 3));
  EXPECT_EQ(v, V2(3, 0));
  EXPECT_EQ(V2(1.5f, -2).ToString(), "x: 1.5, y: -2");
  EXPECT_FLOAT_EQ(V2(1, 2).InnerProduct(V2(3, 4)), 11.f);
  EXPECT_EQ(V2(1, 2).AsXZ(5), glm::vec3(1, 5, 2));
}

TEST(VectorsTest, IsEmptyOnlyForZeroAndTinyDenormals) {
  EXPECT_TRUE(V2(0, 0).IsEmpty());
  EXPECT_TRUE(V2(1e-45f, 0).IsEmpty());
  EXPECT_FALSE(V2(0.0001f, 0).IsEmpty());
  // 1e-30 squared underflows a float to 0, so a test on the squared length would count this vector
  // as empty.
  EXPECT_FALSE(V2(0, 1e-30f).IsEmpty());
}

TEST(VectorsTest, RandomVectorsFollowTheGivenGenerator) {
  engine::RandomEngine a(7), b(7);
  HardNormV2 first = V2::RandomNorm(a);
  // Both generators start from seed 7, so their first draws match; after this only a is advanced.
  EXPECT_EQ(first, V2::RandomNorm(b));
  EXPECT_NEAR(first.AsV2().length(), 1.f, 1e-6f);
  V2 sized = V2::RandomV2(2.f, 3.f, a);
  EXPECT_GE(sized.length(), 2.f - 1e-5f);
  EXPECT_LE(sized.length(), 3.f + 1e-5f);
  for (int i = 0; i < 100; ++i) {
    float r = V2(-1, 1).GetMinMaxRange(a);
    EXPECT_GE(r, -1.f);
    EXPECT_LE(r, 1.f);
  }
  EXPECT_EQ(V2(3, 0).AsRandomNorm(a), HardNormV2::RIGHT);
  EXPECT_EQ(V2(0, 0).AsHardNorm(HardNormV2::LEFT), HardNormV2::LEFT);
}

TEST(VectorsTest, SignStates) {
  EXPECT_EQ(Sign(0.0f), Sign::Plus);
  EXPECT_EQ(static_cast<int>(Sign(0.0f)), 1);
  EXPECT_EQ(static_cast<int>(Sign(-0.5f)), -1);
  EXPECT_EQ(static_cast<int>(Sign()), -1);
  EXPECT_EQ(Sign(true), Sign::Plus);
  EXPECT_TRUE(Sign(false).Equals(Sign::Minus));
  engine::RandomEngine rng(3);
  int plus = 0;
  for (int i = 0; i < 1000; ++i) plus += Sign::Random(rng) == Sign::Plus;
  // For a fair coin the standard deviation over 1000 draws is about 16, so 400 to 600 leaves ample
  // room.
  EXPECT_GT(plus, 400);
  EXPECT_LT(plus, 600);
}

TEST(VectorsTest, DirectionsAndConversions) {
  EXPECT_EQ(Pos2Extension::AsNormV2(Direction::UP), SoftNormV2::UP);
  EXPECT_EQ(Pos2Extension::AsNormV2(Direction::LEFT_DOWN), SoftNormV2::LEFT_DOWN);
  for (int unnamed : {0, 5, 10, -1}) {
    EXPECT_TRUE(Pos2Extension::AsNormV2(static_cast<Direction>(unnamed)).IsZero()) << unnamed;
  }
  // AsV2 takes x and z and drops y, while AsV2xy keeps x and y.
  EXPECT_EQ(Pos2Extension::AsV2(glm::vec3(1, 2, 3)), V2(1, 3));
  EXPECT_EQ(Pos2Extension::AsV2xy(glm::vec3(1, 2, 3)), V2(1, 2));
  EXPECT_EQ(Pos2Extension::AsSoftNormV2(glm::vec2(0, 0)), SoftNormV2::DEFAULT);
}

TEST(VectorsTest, MassRoundsTiesToEven) {
  struct Case {
    float fx, fy;
    int x, y;
    // The correction is the rounded value minus the input: 2.5 rounds to 2 and gives -0.5, -2.5
    // rounds to -2 and gives 0.5.
    float cx, cy;
  };
  const Case cases[] = {
      {2.5f, -1.5f, 2, -2, -0.5f, -0.5f},
      {3.5f, -2.5f, 4, -2, 0.5f, 0.5f},
      {0.4f, 0.6f, 0, 1, -0.4f, 0.4f},
  };
  for (const Case& c : cases) {
    Mass m(c.fx, c.fy);
    EXPECT_EQ(m.x, c.x) << c.fx;
    EXPECT_EQ(m.y, c.y) << c.fy;
    EXPECT_FLOAT_EQ(m.correctX, c.cx) << c.fx;
    EXPECT_FLOAT_EQ(m.correctY, c.cy) << c.fy;
  }
  Mass cell(3, 4);
  EXPECT_EQ(cell.correctX, 0.f);
  EXPECT_EQ(Mass(glm::vec2(1.2f, 1.8f)).y, 2);
}

}  // namespace
}  // namespace KW
