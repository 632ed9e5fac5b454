// Turns made from angles: the shortcuts give the very bits of the full working.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/LastResult.h"
#include "engine/core/SameBits.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

// The reference the test compares against: glm multiplies right to left, so a vector is turned
// about z first, then x, then y.
glm::quat FullProduct(const glm::vec3& d) {
  const glm::vec3 r = glm::radians(d);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

TEST(TurnTest, EulerTurnsAboutZAloneHaveTheBitsOfTheFullProduct) {
  const float z[] = {0.f, -0.f, 1e-30f, -7.5f, 30.f, 90.f, 180.f, -180.f, 359.99f, 1e6f};
  // -0 compares equal to 0, yet its sign can carry into the product's zeros, so both are tried; 12
  // and -40 add turns that are not about z alone.
  for (const float x : {0.f, -0.f, 12.f})
    for (const float y : {0.f, -0.f, -40.f})
      for (const float angle : z) {
        const glm::vec3 d{x, y, angle};
        EXPECT_TRUE(SameBits(QuatFromEuler(d), FullProduct(d))) << x << " " << y << " " << angle;
      }
}

TEST(TurnTest, ALastResultIsWorkedOutAgainForAnyOtherBits) {
  int calls = 0;
  LastResult<float, float> half;
  const auto f = [&](float v) {
    ++calls;
    return v / 2;
  };
  EXPECT_EQ(half.Of(4.f, f), 2.f);
  EXPECT_EQ(half.Of(4.f, f), 2.f);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(std::signbit(half.Of(-0.f, f)));  // equal to the 0 below, other bits
  EXPECT_FALSE(std::signbit(half.Of(0.f, f)));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN never equals itself, so a kept argument compared with == would be worked out again on the
  // second call.
  half.Of(nan, f);
  half.Of(nan, f);  // the same bits: kept
  // One call each for 4, -0, 0 and NaN; the repeats of 4 and NaN add none.
  EXPECT_EQ(calls, 4);
}

}  // namespace
