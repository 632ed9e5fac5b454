// The stretch animal's face: looks from the animal's state, eyes squeezed by kittens with the
// both-eyes lock, the adjustors, the smile at the end of a clear; and the front legs' angle.
#include <gtest/gtest.h>

#include "src/play/animal/StretchAnimal_Eye.h"
#include "src/play/animal/StretchAnimal_Face.h"
#include "src/play/animal/StretchAnimal_Legs.h"
#include "src/play/eye/EyeSO.h"
#include "src/play/kitty/Kitty.h"
#include "tests/play/PlayFixture.h"

namespace play_test {
namespace {

class FaceTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    LoadLevel([this](ZEB::LevelFrame& f) { cat = AddCat(f, {0, 0}); });
    face = cat->aHolder()->face.get();
    so = cat->eyeSo.get();
    for (auto* zone : cat->gameObject().GetComponentsInChildren<ZEB::StretchAnimal_Eye>())
      (zone->isRight ? rightZone : leftZone) = zone;
    kittyA = StandInKitty("KittyA");
    kittyB = StandInKitty("KittyB");
  }
  // A kitten for the zones to count: never active, so nothing else of the level sees it.
  static ZEB::Kitty* StandInKitty(const char* name) {
    engine::GameObject* go = engine::CreateGameObject(name);
    go->SetActive(false);
    return go->AddComponent<ZEB::Kitty>();
  }
  const ZEB::EyeData* Right() const { return face->eyeHandler()->rightEye.current(); }
  const ZEB::EyeData* Left() const { return face->eyeHandler()->leftEye.current(); }
  // Runs frames until the blinks and holds are over.
  void Settle() { Frames(30); }

  ZEB::StretchAnimal* cat = nullptr;
  ZEB::StretchAnimal_Face* face = nullptr;
  ZEB::EyeSO* so = nullptr;
  ZEB::StretchAnimal_Eye* rightZone = nullptr;
  ZEB::StretchAnimal_Eye* leftZone = nullptr;
  ZEB::Kitty* kittyA = nullptr;
  ZEB::Kitty* kittyB = nullptr;
};

TEST_F(FaceTest, UntouchedShortAnimalSleepsAfterABlink) {
  // The sleeping look is preceded by a wink, which is what shows before Settle has let it pass.
  EXPECT_EQ(Right(), &so->wink);
  Settle();
  EXPECT_EQ(Right(), &so->sleep);
  EXPECT_EQ(Left(), &so->sleep);
}

TEST_F(FaceTest, PulledPastTheLimitStrainsAndOpensWhenLetGoLong) {
  Settle();
  const auto t = Now();
  input.PointerDown(t, {10, 10});
  input.PointerMove(t + 1, {530, 950});  // beyond the maximum length
  Frames(8);
  EXPECT_TRUE(cat->IsLimitStretch());
  EXPECT_EQ(Right(), &so->limit);
  input.PointerUp(t + 8, {530, 950});
  Settle();
  EXPECT_EQ(Right(), &so->open);  // long and not held: awake
}

TEST_F(FaceTest, KittenOnOneEyeClosesThatEyeAndPushesTheFace) {
  Settle();
  cat->actualPosition = {2.5f, 0};  // stretched: awake
  Settle();
  const float start = face->adjustor->localPosition().y;
  rightZone->OnKittyEnter(kittyA);
  Frames(1);
  // One frame moves the face by the share `ease` of the way to its target, not all the way. After
  // Settle it must have come within 0.001 of it.
  EXPECT_NEAR(face->adjustor->localPosition().y, start + (face->dyOnKitty - start) * face->ease, 1e-5);
  Settle();
  EXPECT_EQ(Right(), &so->close);
  EXPECT_EQ(Left(), &so->open);
  EXPECT_NEAR(face->adjustor->localPosition().y, face->dyOnKitty, 1e-3);
  EXPECT_GT(face->legAdjustor->localPosition().x, face->defaultDx);
}

TEST_F(FaceTest, BothEyesStayShutUntilNeitherIsTouched) {
  cat->actualPosition = {2.5f, 0};
  Settle();
  rightZone->OnKittyEnter(kittyA);
  leftZone->OnKittyEnter(kittyB);
  // The repeated enter checks that the zone keeps kittens without duplicates; counted twice, one
  // exit would leave the eye shut for good.
  leftZone->OnKittyEnter(kittyB);  // a kitten counts once
  EXPECT_EQ(leftZone->Count(), 1);
  EXPECT_TRUE(face->IsBothEyeCloseLocked());
  // The left eye is free now, but the lock made while both were touched still holds it shut. It is
  // released when the right eye is free as well.
  leftZone->OnKittyExit(kittyB);
  Settle();
  EXPECT_TRUE(face->IsLeftEyeClose());
  EXPECT_EQ(Left(), &so->close);
  rightZone->OnKittyExit(kittyA);
  Settle();
  EXPECT_FALSE(face->IsBothEyeCloseLocked());
  EXPECT_EQ(Left(), &so->open);
  EXPECT_EQ(Right(), &so->open);
}

TEST_F(FaceTest, DestroyedKittenLeavesTheZone) {
  rightZone->OnKittyEnter(kittyA);
  engine::Destroy(&kittyA->gameObject());
  // The exit names no kitten, as the destroyed one can't be passed on, and the count must still be
  // 0 afterwards.
  rightZone->OnKittyExit(nullptr);
  EXPECT_EQ(rightZone->Count(), 0);
  EXPECT_FALSE(face->IsRightEyeClose());
}

TEST_F(FaceTest, EndOfClearClosesAndLocksBothEyes) {
  Settle();
  // No kitten touches either zone here, so the lock comes from the smile alone.
  ZEB::StretchAnimalManager::Ins()->OnKittyEndSmile();
  Settle();
  EXPECT_TRUE(face->IsBothEyeCloseLocked());
  EXPECT_EQ(Right(), &so->close);
  EXPECT_EQ(Left(), &so->close);
}

TEST_F(FaceTest, FrontLegAngleFollowsTheBody) {
  ZEB::StretchAnimal_FrontLeg& legs = *cat->aHolder()->frontLeg;
  EXPECT_NEAR(legs.GetDegreeZ(), -15.29f, 1e-4);  // short and horizontal
  // Both positions are set, so the body starts out stretched, and the 80 steps give the leg's
  // angle time to settle to within 0.01 degrees.
  cat->actualPosition = cat->displayPosition = {0, 100};
  for (int i = 0; i < 80; ++i) Step(*cat);
  // Two parts add up: -58.3 for the upward direction and -28.8 for the full stretch, together
  // -87.1 degrees.
  EXPECT_NEAR(legs.GetDegreeZ(), -58.3f - 28.8f, 1e-2);  // vertical, full stretch
  cat->actualPosition = cat->displayPosition = {0, -100};
  for (int i = 0; i < 80; ++i) Step(*cat);
  EXPECT_NEAR(legs.GetDegreeZ(), -28.8f, 1e-2);  // pointing down: the stretch alone
}

}  // namespace
}  // namespace play_test
