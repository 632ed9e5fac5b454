// The stretching input: one press grabs every animal, the first moved frame starts the level
// once, and a closed input sees nothing.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "src/play/level/Data.h"
#include "tests/play/PlayFixture.h"

namespace play_test {
namespace {

// Sends pointer events, each tied to a frame number, through the input controller to a level with
// two cats. Tests schedule the events first and then run frames, and the controller passes the
// same drag to every living animal. Its `first` flag stays true until a drag really moves, and
// isControllable shuts out press, hold and release. The last test runs a whole drag twice, each
// time in a fixture of its own, and compares the resulting bodies exactly.
class InputControllerTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    LoadLevel([this](ZEB::LevelFrame& f) {
      AddCat(f, {-1, 0}, true);
      AddCat(f, {1, 0}, false);
    });
  }
  ZEB::InputController& controller() { return *ZEB::InputController::Ins(); }
  static float PixelsToWorld() { return ZEB::StretchAnimal::WorldUnitsPerPixel(); }
};

// The drag target moves as far in the world as the finger does on screen, through the camera,
// in portrait, landscape and full-screen windows alike.
TEST_F(InputControllerTest, TheDragFollowsTheFingerThroughTheCameraAtEveryScreenShape) {
  for (const auto& [w, h] : {std::pair{540, 960}, {1080, 2340}, {1280, 720}, {900, 600}, {1920, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    engine::Screen::SetSize(w, h);
    Frames(1);  // the camera fits the new shape
    const engine::Camera& cam = *engine::Camera::main();
    const glm::vec3 from{0.3f * w, 0.4f * h, 0}, to{0.6f * w, 0.5f * h, 0};
    const glm::vec3 finger = cam.ScreenToWorldPoint(to) - cam.ScreenToWorldPoint(from);
    ZEB::StretchAnimal& a = *animals[0];
    a.actualPosition = glm::vec2(0);
    a.prev = from;
    a.TickHolding(to);
    EXPECT_NEAR(a.actualPosition.x, finger.x, 1e-4f);
    EXPECT_NEAR(a.actualPosition.y, finger.y, 1e-4f);
  }
  engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
}

// The drag is short enough that both heads stay inside the screen's edge.
TEST_F(InputControllerTest, OneDragMovesEveryAnimalAlike) {
  const auto t = Now();
  input.PointerDown(t, {100, 100});
  input.PointerMove(t + 1, {150, 125});
  input.PointerMove(t + 2, {200, 150});
  Frames(3);
  EXPECT_TRUE(controller().isHolding());
  for (auto* a : animals) {
    EXPECT_NEAR(a->actualPosition.x, 100 * PixelsToWorld(), 1e-5);
    EXPECT_NEAR(a->actualPosition.y, 50 * PixelsToWorld(), 1e-5);
  }
  input.PointerUp(t + 3, {200, 150});
  Frames(1);
  EXPECT_FALSE(controller().isHolding());
  for (auto* a : animals) EXPECT_EQ(a->actualPosition, a->displayPosition);
  EXPECT_EQ(animals[0]->displayPosition, animals[1]->displayPosition);
}

TEST_F(InputControllerTest, TapWithoutMotionIsNoDrag) {
  const auto t = Now();
  input.PointerDown(t, {100, 100});
  input.PointerUp(t + 2, {100, 100});
  Frames(3);
  // A press alone doesn't start the level: the flag is untouched and the tutorial hand is still
  // there.
  EXPECT_TRUE(controller().first);
  EXPECT_TRUE(frame.tutorialHand->activeSelf());
  for (auto* a : animals) EXPECT_EQ(a->actualPosition, glm::vec2(0));
}

TEST_F(InputControllerTest, FirstMovedFrameStartsTheLevelOnce) {
  const auto t = Now();
  input.PointerDown(t, {100, 100});
  // A single pixel of motion is enough to start the level.
  input.PointerMove(t + 1, {101, 100});
  Frames(2);
  EXPECT_FALSE(controller().first);
  EXPECT_FALSE(frame.tutorialHand->activeSelf());
  // The hand is switched back on as a marker: starting the level hides it, so a second start would
  // show as a hidden hand.
  frame.tutorialHand->SetActive(true);  // a second drag does not start the level again
  input.PointerUp(t + 2, {101, 100});
  input.PointerDown(t + 3, {50, 50});
  input.PointerMove(t + 4, {80, 80});
  Frames(3);
  EXPECT_TRUE(frame.tutorialHand->activeSelf());
}

TEST_F(InputControllerTest, ClosedInputIgnoresPressHoldAndRelease) {
  controller().isControllable = false;
  const auto t = Now();
  input.PointerDown(t, {100, 100});
  input.PointerMove(t + 1, {300, 100});
  Frames(2);
  EXPECT_FALSE(controller().isHolding());
  EXPECT_TRUE(controller().first);
  for (auto* a : animals) EXPECT_EQ(a->actualPosition, glm::vec2(0));

  // The release belongs to a press that was never taken, and must not change the holding state
  // either.
  input.PointerUp(t + 2, {300, 100});
  Frames(1);
  EXPECT_FALSE(controller().isHolding());

  // Closed while held: the release is not seen, the target stays where it was.
  controller().isControllable = true;
  input.PointerDown(t + 3, {100, 100});
  input.PointerMove(t + 4, {150, 100});
  Frames(2);
  controller().isControllable = false;
  const glm::vec2 before = animals[0]->actualPosition;
  input.PointerUp(t + 5, {150, 100});
  Frames(1);
  // The controller still counts as holding, because the release came while it was closed.
  EXPECT_TRUE(controller().isHolding());
  EXPECT_EQ(animals[0]->actualPosition, before);
}

TEST_F(InputControllerTest, DestroyedAnimalIsSkipped) {
  engine::Destroy(&animals[0]->gameObject());
  const auto t = Now();
  input.PointerDown(t, {100, 100});
  input.PointerMove(t + 1, {200, 100});
  Frames(3);
  EXPECT_NEAR(animals[1]->actualPosition.x, 100 * PixelsToWorld(), 1e-5);
  // The dead animal has to be passed over quietly; an error caught and logged along the way would
  // also fail the test.
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Exception), 0u);
}

// A scripted drag replayed in a fresh engine gives the same body, bit for bit.
struct Shape {
  glm::vec2 display;
  float width, angle;
  glm::vec3 top;
  // The comparison is exact in every field, with no tolerance, so the smallest drift between two
  // runs counts as a difference.
  bool operator==(const Shape&) const = default;
};

Shape ReplayDrag() {
  // The fixture is run by hand inside a plain function. Deriving from it gives access to its
  // protected SetUp and TearDown, and the empty TestBody makes the class one that can be created.
  struct Runner : PlayTest {
    void TestBody() override {}
    Shape Go() {
      SetUp();
      LoadLevel([this](ZEB::LevelFrame& f) { AddCat(f, {-1, 0}, true); });
      const auto t = Now();
      input.PointerDown(t, {100, 300});
      // The last step, i = 40, lands on 100 + 380 = 480 and 300 + 250 = 550, the very point of the
      // release, so letting go adds no jump.
      for (int i = 1; i <= 40; ++i) input.PointerMove(t + i, {100.f + 9.5f * i, 300.f + 6.25f * i});
      input.PointerUp(t + 41, {480, 550});
      Frames(60);
      const auto* a = animals[0];
      // The values are copied out before TearDown, since the animal belongs to the level that is
      // taken down there.
      Shape s{a->displayPosition, a->Width(), a->Angle(), a->topPoint->position()};
      TearDown();
      return s;
    }
  };
  return Runner().Go();
}

TEST(StretchReplay, SameScriptedDragGivesTheSameBody) {
  const Shape first = ReplayDrag();
  const Shape second = ReplayDrag();
  EXPECT_EQ(first, second);
  // Two runs in which nothing stretched would be equal as well; the width shows that the drag took
  // effect.
  EXPECT_GT(first.width, 1.f);
}

}  // namespace
}  // namespace play_test
