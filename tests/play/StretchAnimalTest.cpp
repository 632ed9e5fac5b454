// The stretch animal's shaping: length clamp and cut-back, the eased angle with wrap-around,
// facing, flip, geometry, dog swap.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "src/play/animal/StretchAnimal_Face.h"
#include "src/play/level/Data.h"
#include "tests/play/PlayFixture.h"

namespace play_test {
namespace {

using ZEB::StretchAnimal;

// Each test gets one cat at the origin of a freshly loaded level. Lengths run from 1 to 4, so
// length 1 reads as ratio 0 and length 4 as ratio 1. Tests write the target (actualPosition) and
// the shown vector (displayPosition) directly, then step the cat and read the shape that results.
class StretchAnimalTest : public PlayTest {
 protected:
  StretchAnimal* cat = nullptr;
  void SetUp() override {
    PlayTest::SetUp();
    // The pointer is taken while the level is being built. The cat belongs to the scene, so tests
    // must not delete it or use it after another level has loaded.
    LoadLevel([this](ZEB::LevelFrame& f) { cat = AddCat(f, {0, 0}); });
    cat->minMaxWidth = {1, 4};
  }
};

TEST_F(StretchAnimalTest, ShortVectorRaisesOnlyTheLengthAndLongOneIsCutBack) {
  // Setting both vectors to the same value leaves no gap to ease over, so the step shows the
  // effect of the length limits alone.
  cat->actualPosition = cat->displayPosition = {0.5f, 0};
  Step(*cat);
  EXPECT_FLOAT_EQ(cat->Width(), 1);
  EXPECT_FLOAT_EQ(cat->widthRatio(), 0);
  EXPECT_FLOAT_EQ(cat->displayPosition.x, 0.5f);  // not lengthened
  EXPECT_TRUE(cat->IsNotStretch());

  cat->actualPosition = cat->displayPosition = {0, 8};  // twice the maximum, straight up
  Step(*cat);
  EXPECT_FLOAT_EQ(cat->Width(), 4);
  EXPECT_FLOAT_EQ(cat->widthRatio(), 1);
  EXPECT_NEAR(cat->displayPosition.x, 0, 1e-6);
  EXPECT_FLOAT_EQ(cat->displayPosition.y, 4);
  EXPECT_FLOAT_EQ(cat->actualPosition.y, 8);  // the target keeps its overshoot until release
  EXPECT_FALSE(cat->IsLimitStretch());        // not held
  // Release is what cuts the target: it goes from 8 to the maximum of 4, where the shown vector
  // already is.
  cat->OnUnhold();
  EXPECT_FLOAT_EQ(cat->actualPosition.y, 4);
}

TEST_F(StretchAnimalTest, ADragPastTheScreensEdgeStopsTheStretchThereInTheDirectionDragged) {
  const engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  // The orthographic size is half the view's height, so multiplying by the aspect ratio gives half
  // its width. A size of 5 on a 1920 x 1080 screen gives 5 * 1920 / 1080 = 8.89 world units.
  const float halfW = cam->orthographicSize * static_cast<float>(engine::Screen::width()) /
                      static_cast<float>(engine::Screen::height());
  const float right = cam->transform().position().x + halfW;
  // Only 2 units are left to the right edge, less than the maximum length of 4, so the view stops
  // the drag below before the length limit can. Standing at the camera's height keeps the top and
  // bottom edges out of it.
  cat->transform().SetPosition({right - 2.f, cam->transform().position().y, 0});
  // A short drag inside the view moves the target as far as the pointer.
  cat->OnHold({0, 0, 0});
  // Pointer positions are in pixels and the target is in world units, hence the factor in the
  // expected value.
  cat->TickHolding({10, 0, 0});
  EXPECT_NEAR(cat->actualPosition.x, 10 * StretchAnimal::WorldUnitsPerPixel(), 1e-5);
  // Far past the right edge: the head stops inside it, the drag's direction kept.
  cat->TickHolding({5000, 500, 0});
  const glm::vec2 head = glm::vec2(cat->transform().position()) + cat->actualPosition;
  // The target is relative to the cat, so the head's place is the sum of the two. Both parts of
  // the vector have to shrink together: cutting x alone would change the slope of 500 / 5000 = 0.1
  // checked next.
  EXPECT_NEAR(head.x, right - StretchAnimal::HEAD_VIEW_MARGIN, 1e-3);
  EXPECT_NEAR(cat->actualPosition.y / cat->actualPosition.x, 500.f / 5000.f, 1e-3);
}

TEST_F(StretchAnimalTest, ShownVectorCoversSeventyPercentOfTheGapPerStep) {
  // Only the target moves. The shown vector starts from zero, so the first step gives 2 * 0.7 =
  // 1.4; the gap left is 0.6, and the second step adds 0.42 to reach 1.82.
  cat->actualPosition = {2, 0};
  Step(*cat);
  EXPECT_FLOAT_EQ(cat->displayPosition.x, 1.4f);
  Step(*cat);
  EXPECT_FLOAT_EQ(cat->displayPosition.x, 1.4f + 0.6f * 0.7f);
}

TEST_F(StretchAnimalTest, AngleEasesFortyPercentPerStepTowardsStraightUp) {
  cat->actualPosition = cat->displayPosition = {0, 3};
  // The expected angle is worked out beside the cat's own: 36, 57.6, 70.56, 78.336 and 83.0016
  // degrees. The gap to 90 shrinks by the same share each step, so the turn slows down as it nears
  // the target.
  float angle = 0;
  for (int i = 0; i < 5; ++i) {
    Step(*cat);
    angle += 0.4f * (90 - angle);
    EXPECT_NEAR(cat->Angle(), angle, 1e-3) << "step " << i;
  }
  // The ratio is 1 at straight up and falls with the distance from it: 83.0016 degrees is 6.9984
  // short, which gives about 0.922.
  EXPECT_NEAR(cat->vAngleRatio(), 1 - (90 - angle) / 90, 1e-4);
}

TEST_F(StretchAnimalTest, AngleWrapsThroughZeroNeverThrough180) {
  cat->actualPosition = cat->displayPosition = {std::cos(glm::radians(10.f)) * 2, std::sin(glm::radians(10.f)) * 2};
  // After 30 steps 0.6^30 of the first gap is left, some millionths of a degree, so the angle can
  // be taken as settled at 10.
  for (int i = 0; i < 30; ++i) Step(*cat);
  ASSERT_NEAR(cat->Angle(), 10, 1e-3);
  cat->actualPosition = cat->displayPosition = {std::cos(glm::radians(-10.f)) * 2, std::sin(glm::radians(-10.f)) * 2};
  Step(*cat);
  EXPECT_NEAR(cat->Angle(), 2, 1e-3);  // 10 + 0.4 * (-20)
  // From 2 to -10 the gap is -12, so this step turns by -4.8 to -2.8. Angles are kept from 0 up to
  // 360, so it reads as 357.2.
  Step(*cat);
  EXPECT_NEAR(cat->Angle(), 360 - 2.8, 1e-3);
  for (int i = 0; i < 30; ++i) {
    Step(*cat);
    // Going the long way round would pass through the angles between 10 and 349, and the first
    // such step would fail here.
    EXPECT_TRUE(cat->Angle() > 349 || cat->Angle() < 10) << cat->Angle();
  }
  EXPECT_NEAR(cat->Angle(), 350, 1e-2);
  EXPECT_TRUE(cat->IsRight());
  EXPECT_TRUE(cat->IsUnder());
}

TEST_F(StretchAnimalTest, StraightDownFacesTheHeadRightButFlipsTheBody) {
  cat->actualPosition = cat->displayPosition = {0, -3};
  engine::Time::Internal().deltaTime = 0.05f;  // a step long enough to turn all the way at once
  cat->PhysicsTick();
  // The check has no tolerance because 270 is the border between right and left, and the next
  // lines fix which side it falls on: IsRight is false and the body is flipped, yet the head keeps
  // its right-facing scale.
  ASSERT_EQ(cat->Angle(), 270);
  EXPECT_FALSE(cat->IsRight());
  EXPECT_EQ(cat->head->localScale().x, 1);
  EXPECT_EQ(cat->bodySprite->transform().localScale().y, -1);
}

TEST_F(StretchAnimalTest, ZeroVectorFacingLeftTurnsAtOnce) {
  // A zero vector has no direction, so the default facing decides the angle. It is not eased: one
  // step of 40 percent from 0 would give only 72, while 180 is expected.
  cat->SetDefaultRight(false);
  Step(*cat);
  EXPECT_EQ(cat->Angle(), 180);
  EXPECT_EQ(cat->head->localScale().x, -1);
  EXPECT_FLOAT_EQ(cat->head->localPosition().x, -0.115f);
}

TEST_F(StretchAnimalTest, FlipAtRestShortensAndTurns) {
  cat->actualPosition = cat->displayPosition = {3, 0};
  Step(*cat);
  // Flip changes facing, angle and length at once, without a step. The shown vector alone lags
  // behind: it stays at 3 and then covers 70 percent of the gap to 1, which gives 1.6.
  cat->Flip(false);
  EXPECT_FALSE(cat->FaceRight());
  EXPECT_EQ(cat->Angle(), 180);
  EXPECT_FLOAT_EQ(cat->Width(), 1);
  EXPECT_FLOAT_EQ(cat->actualPosition.x, 1);   // its own direction, the minimum length
  EXPECT_FLOAT_EQ(cat->displayPosition.x, 3);  // eases there from the next step
  EXPECT_EQ(cat->head->localScale().x, -1);
  Step(*cat);
  EXPECT_FLOAT_EQ(cat->displayPosition.x, 3 - 2 * 0.7f);
}

TEST_F(StretchAnimalTest, BodyGeometryFollowsLengthAndAngle) {
  const float ext = ZEB::Data::Ins()->bodyColliderExtension;
  const float hBase = ZEB::Data::Ins()->bodyHeight;
  cat->spriteHeightDecrese = 0.06f;
  cat->actualPosition = cat->displayPosition = {0, 3};
  // Length and angle ease separately. The length is right from the start, so these steps are there
  // for the angle to settle at 90.
  for (int i = 0; i < 40; ++i) Step(*cat);
  // At this length the body loses the whole 0.06 of its height, so a height of 0.674 becomes
  // 0.614.
  const float h = hBase - 0.06f * 3 / 3;
  // This is the middle of a body that reaches from -h/2 to 3 - h/2 along its own x axis. The
  // extension adds its full amount to the collider's size but half of it to the offset, so the
  // rear end stays in place and only the front grows. The top point sits at the front without the
  // extension.
  const float o = 3 / 2.f - h / 2;
  const auto* capsule = cat->capsuleCollider.get();
  EXPECT_NEAR(capsule->size().x, 3 + ext, 1e-5);
  EXPECT_NEAR(capsule->size().y, h, 1e-5);
  EXPECT_NEAR(capsule->offset().x, o + ext / 2, 1e-5);
  EXPECT_NEAR(cat->topPoint->localPosition().x, 3 - h / 2, 1e-5);
  EXPECT_NEAR(cat->bodySprite->size().x, 3, 1e-5);
  EXPECT_NEAR(engine::EulerFromQuat(capsule->transform().localRotation()).z, 90, 1e-2);
  // The head stays upright: its world x axis is the world's.
  const glm::vec3 right = cat->head->TransformVector({1, 0, 0});
  EXPECT_NEAR(right.y, 0, 1e-4);
  EXPECT_GT(right.x, 0);
}

TEST_F(StretchAnimalTest, HeadStaysUprightWhenTheBodyPointsUpAndLeft) {
  cat->actualPosition = cat->displayPosition = {-2, 2};
  for (int i = 0; i < 60; ++i) Step(*cat);
  ASSERT_NEAR(cat->Angle(), 135, 1e-2);
  // The neck undoes the body's rotation, so its axes match the world's even at 135 degrees. Facing
  // left is done by the head's own scale, which is why only the head's x axis points the other
  // way.
  const glm::vec3 x = cat->neck->TransformVector({1, 0, 0});
  const glm::vec3 y = cat->neck->TransformVector({0, 1, 0});
  EXPECT_NEAR(x.x, 1, 1e-4);
  EXPECT_NEAR(y.y, 1, 1e-4);
  EXPECT_LT(cat->head->TransformVector({1, 0, 0}).x, 0);  // mirrored to face left
}

TEST_F(StretchAnimalTest, GetByColliderFindsTheAnimalOfTheBody) {
  EXPECT_EQ(StretchAnimal::GetByCollider(cat->capsuleCollider.get()), cat);
  EXPECT_EQ(StretchAnimal::GetByCollider(nullptr), nullptr);
}

TEST_F(PlayTest, DogModeReplacesTheBaseCatWithAFlippedDog) {
  // The mode is read while the level loads, so it has to be set before. Data is one object shared
  // by the whole run, so the flag is put back straight after or later tests would get dogs too.
  ZEB::Data::Ins()->isDogMode = true;
  LoadLevel([this](ZEB::LevelFrame& f) { AddCat(f, {1, 2}, false); });
  ZEB::Data::Ins()->isDogMode = false;
  // The cat stays in the scene but is switched off and not counted: the one registered animal is
  // the dog, standing at the cat's place.
  EXPECT_FALSE(animals[0]->gameObject().activeSelf());
  ASSERT_EQ(ZEB::StretchAnimalManager::Ins()->Count(), 1);
  StretchAnimal* dog = ZEB::StretchAnimalManager::Ins()->list().FastTake();
  ASSERT_NE(dog, nullptr);
  EXPECT_EQ(dog->gameObject().name(), "StretchDog");
  EXPECT_FALSE(dog->FaceRight());
  EXPECT_FALSE(dog->isBase);
  EXPECT_NEAR(dog->transform().position().x, 1, 1e-5);
}

TEST_F(PlayTest, AnimalsRegisterOnTheirFirstFrameWithDepthsForSkins) {
  LoadLevel([this](ZEB::LevelFrame& f) {
    AddCat(f, {0, 0});
    AddCat(f, {2, 0})->isSkin = true;
  });
  EXPECT_EQ(ZEB::StretchAnimalManager::Ins()->Count(), 2);
  // Animals with a skin get a depth of their own, 0.01 for the first and 0.02 for the second, so
  // two that overlap do not share one.
  EXPECT_FLOAT_EQ(animals[1]->defaultZ, 0.02f);
  EXPECT_FLOAT_EQ(animals[1]->transform().localPosition().z, 0.02f);
  // With skin 0 chosen the level's own animal is skin 0's model, and takes its skin depth too.
  EXPECT_FLOAT_EQ(animals[0]->transform().localPosition().z, 0.01f);
}

TEST_F(StretchAnimalTest, SetZSpreadsDepthsBySortingOrder) {
  // This call fills the sprite array that SetZ then works on. The size check after it guards the
  // access to arr[1] below.
  cat->SpriteRendererTest();
  ASSERT_GE(cat->spriteTest_Array.size(), 2u);
  cat->SetZ(1);
  const auto& arr = cat->spriteTest_Array;
  // Equal sorting orders may stand side by side, so the check allows ties.
  for (std::size_t i = 1; i < arr.size(); ++i) EXPECT_LE(arr[i - 1]->sortingOrder, arr[i]->sortingOrder);
  // The depth given to SetZ is shared out by place in the sorted array: with 5 sprites and a depth
  // of 1, the sprite at index 1 gets 0.2.
  EXPECT_FLOAT_EQ(arr[1]->transform().localPosition().z, 1.f / static_cast<float>(arr.size()));
}

}  // namespace
}  // namespace play_test
