/*
 * Checks the arithmetic behind tweening with no scene, clock or frame stepping. Easing functions
 * are sampled through one parameterised test fed by a table, while the name lookup and the
 * keyframe curves get tests of their own. The curve tests build keys directly, through AddKey or
 * from JSON, then read the result back with Evaluate. No state passes from one test to another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

using engine::AnimationCurve;
using engine::Ease;

namespace {

struct EaseCase {
  Ease ease;
  float half;  // Penner's formula at t = 0.5, worked out by hand
};

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

// Both ends must hold even for eases that leave the 0 to 1 range on the way. The midpoint
// tolerance is wider because the table's decimals are rounded to about seven digits.
TEST_P(EaseTest, StartsAtZeroEndsAtOneAndMatchesTheFormulaHalfway) {
  const EaseCase c = GetParam();
  EXPECT_NEAR(engine::Evaluate(c.ease, 0.f), 0.f, 1e-6f) << engine::EaseName(c.ease);
  EXPECT_NEAR(engine::Evaluate(c.ease, 1.f), 1.f, 1e-6f) << engine::EaseName(c.ease);
  EXPECT_NEAR(engine::Evaluate(c.ease, 0.5f), c.half, 1e-5f) << engine::EaseName(c.ease);
}

// In and Out rows mirror each other, so their halves add up to 1: InBack gives -0.0876975 and
// OutBack 1.0876975. By the same symmetry each InOut row is 0.5. The lambda turns EaseName into
// the test's name, so those names must be unique and hold just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Penner, EaseTest,
    ::testing::Values(
        EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InSine, 0.2928932f}, EaseCase{Ease::OutSine, 0.7071068f},
        EaseCase{Ease::InOutSine, 0.5f}, EaseCase{Ease::InQuad, 0.25f}, EaseCase{Ease::OutQuad, 0.75f},
        EaseCase{Ease::InOutQuad, 0.5f}, EaseCase{Ease::InCubic, 0.125f}, EaseCase{Ease::OutCubic, 0.875f},
        EaseCase{Ease::InOutCubic, 0.5f}, EaseCase{Ease::InQuart, 0.0625f}, EaseCase{Ease::OutQuart, 0.9375f},
        EaseCase{Ease::InOutQuart, 0.5f}, EaseCase{Ease::InQuint, 0.03125f}, EaseCase{Ease::OutQuint, 0.96875f},
        EaseCase{Ease::InOutQuint, 0.5f}, EaseCase{Ease::InExpo, 0.03125f}, EaseCase{Ease::OutExpo, 0.96875f},
        EaseCase{Ease::InOutExpo, 0.5f}, EaseCase{Ease::InCirc, 0.1339746f}, EaseCase{Ease::OutCirc, 0.8660254f},
        EaseCase{Ease::InOutCirc, 0.5f}, EaseCase{Ease::InElastic, -0.015625f}, EaseCase{Ease::OutElastic, 1.015625f},
        EaseCase{Ease::InOutElastic, 0.5f}, EaseCase{Ease::InBack, -0.0876975f}, EaseCase{Ease::OutBack, 1.0876975f},
        EaseCase{Ease::InOutBack, 0.5f}, EaseCase{Ease::InBounce, 0.234375f}, EaseCase{Ease::OutBounce, 0.765625f},
        EaseCase{Ease::InOutBounce, 0.5f}),
    [](const ::testing::TestParamInfo<EaseCase>& c) { return std::string(engine::EaseName(c.param.ease)); });

TEST(EaseNames, ReadWithOrWithoutPrefixAndRejectUnknown) {
  EXPECT_EQ(engine::EaseFromName("OutBack"), Ease::OutBack);
  EXPECT_EQ(engine::EaseFromName("easeInOutQuad"), Ease::InOutQuad);
  EXPECT_EQ(engine::EaseFromName("linear"), Ease::Linear);
  EXPECT_FALSE(engine::EaseFromName("Wobble").has_value());
}

// A key lists time, value, in tangent and out tangent. Tangents are slopes per unit of time while
// s runs from 0 to 1, hence the factor dt.
TEST(AnimationCurveTest, EvaluatesHermiteSegmentsAndClampsOutside) {
  // p(s) = h00*v0 + h10*dt*out0 + h01*v1 + h11*dt*in1 with dt = 2.
  const AnimationCurve c({{0, 0, 0, 1}, {2, 1, -1, 0}});
  EXPECT_NEAR(c.Evaluate(1.f), 1.0f, 1e-6f);       // .125*2 + .5 + .125*2
  EXPECT_NEAR(c.Evaluate(0.5f), 0.53125f, 1e-6f);  // .140625*2 + .15625 + .046875*2
  EXPECT_FLOAT_EQ(c.Evaluate(-3.f), 0.f);
  EXPECT_FLOAT_EQ(c.Evaluate(9.f), 1.f);
  // A curve without keys evaluates to 0.
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.3f), 0.f);
}

TEST(AnimationCurveTest, PicksTheRightSegmentAndStepsOnInfiniteTangents) {
  const float inf = std::numeric_limits<float>::infinity();
  // Keys go in out of time order, so the segment lookup depends on AddKey sorting them.
  AnimationCurve c;
  c.AddKey({2, 4, 0, 0});
  c.AddKey({0, 0, 0, inf});
  c.AddKey({1, 2, 0, 0});
  ASSERT_EQ(c.length(), 3);
  // The refused key must not overwrite the old one either: the 3 expected at 1.5 is halfway
  // between 2 and 4, not between 7 and 4.
  EXPECT_EQ(c.AddKey(1, 7), -1);           // a key already sits there
  EXPECT_FLOAT_EQ(c.Evaluate(0.9f), 0.f);  // stepped segment keeps its first value
  EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 3.f);  // flat tangents: symmetric halfway
  EXPECT_FLOAT_EQ(AnimationCurve::Linear(0, 0, 1, 10).Evaluate(0.3f), 3.f);
}

TEST(AnimationCurveTest, ReadsJsonAndNamesTheBadKey) {
  AnimationCurve c;
  std::string error;
  // A key may be a [time, value] pair or an object, and tangents may be left out.
  ASSERT_TRUE(
      AnimationCurve::FromJson(nlohmann::json::parse(R"([[0,0], {"time":1,"value":2,"inTangent":0}])"), c, error));
  EXPECT_FLOAT_EQ(c.Evaluate(1.f), 2.f);
  EXPECT_FALSE(AnimationCurve::FromJson(nlohmann::json::parse(R"([[0,0], [1,"x"]])"), c, error));
  // The index in the message counts from zero, so the second entry is key 1.
  EXPECT_NE(error.find("key 1"), std::string::npos) << error;
  // The root has to be an array; a lone key object is refused.
  EXPECT_FALSE(AnimationCurve::FromJson(nlohmann::json::parse(R"({"time":1})"), c, error));
}

}  // namespace
