// No silent stall: a kitten that stops getting anywhere turns around, unless it is the player's
// wall that holds it; a level whose kittens can no longer reach a box fails with the usual cue,
// shown a few seconds after its kittens stopped getting anywhere new; the shipped solutions
// still clear.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Time.h"
#include "src/play/LevelEnd.h"
#include "src/play/levelend/StallWatch.h"
#include "src/play/replay/Replay.h"
#include "src/play/replay/ReplayRecorder.h"
#include "tests/play/LevelFixture.h"
#include "tests/play/SolutionReplay.h"

namespace {

constexpr int kFps = 30;
// The bound: a stalled level ends in a failure within 10 s.
constexpr int kFailWithinFrames = 10 * kFps;
// A block on the floor that no kitten climbs.
constexpr float kWall = 0.5f;

class StallTest : public play_test::LevelTest {
 protected:
  static ZEB::Replay Solution(int level) { return play_test::SolutionReplay(level); }
};

// Sees every frame of a replay as it is played: the game reads its input through it.
class FrameWatch : public ZEB::ReplayRecorder {
 public:
  FrameWatch(int level, std::function<void(int)> each) : ZEB::ReplayRecorder(level), each_(std::move(each)) {}
  void Poll(std::uint64_t frame, std::vector<engine::InputEvent>& out) override {
    ZEB::ReplayRecorder::Poll(frame, out);
    if (ZEB::GameEndObserver::Ins()) each_(frames_++);
  }

 private:
  std::function<void(int)> each_;
  int frames_ = 0;
};

TEST_F(StallTest, AKittenAtASceneryWallTurnsAroundButTheCatAsAWallHoldsIt) {
  struct Case {
    const char* what;
    bool catWall;
  };
  for (const Case& c : {Case{"scenery wall", false}, Case{"the cat as a wall", true}}) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    ZEB::LevelFile level = Flat();
    level.kitties = {KittyAt(-2)};
    if (c.catWall) {
      level.cats.push_back({1.5f, kFloorTop + 0.3f, false});
    } else {
      level.floors.push_back({-1.5f, -1.1f, kFloorTop + kWall});
      level.cats.push_back({2.5f, kFloorTop + 0.3f, true});
    }
    Build(level);
    ZEB::StretchAnimal* cat = ZEB::StretchAnimalManager::Ins()->list()[0];
    ASSERT_TRUE(cat);
    if (c.catWall) cat->actualPosition = cat->displayPosition = {-3.f, -0.3f};
    Frames(20);
    ZEB::Kitty* kitty = Kitties().at(0);
    ZEB::KittyManager::Ins()->Begin();
    Frames(30);  // walked into the wall and stopped there
    const float stopped = kitty->transform().position().x;
    EXPECT_GT(stopped, -1.9f);
    Frames(static_cast<int>(ZEB::Kitty::STUCK_SECONDS * kFps) - 30);
    EXPECT_FALSE(kitty->WalkLeft()) << "not yet";
    Frames(45);
    EXPECT_EQ(kitty->WalkLeft(), !c.catWall);
    EXPECT_EQ(kitty->heldByAnimalWall(), c.catWall);
    EXPECT_FALSE(Observer().hasEnd);
  }
}

TEST_F(StallTest, AKittenPacingBetweenTwoWallsFailsTheLevelWithTheCue) {
  ZEB::LevelFile level = Flat();
  level.kitties = {KittyAt(-1.2f)};
  level.floors.push_back({-2.2f, -1.8f, kFloorTop + kWall});
  level.floors.push_back({-0.2f, 0.2f, kFloorTop + kWall});
  level.cats.push_back({2.5f, kFloorTop + 0.3f, true});
  Build(level);
  ZEB::Kitty* kitty = Kitties().at(0);
  ZEB::KittyManager::Ins()->Begin();
  // Out to one wall, back to the other, out again over known ground: still going.
  Frames(static_cast<int>(ZEB::Kitty::STUCK_SECONDS * kFps) * 2);
  EXPECT_FALSE(Observer().hasEnd);
  EXPECT_TRUE(engine().RunUntil([] { return ZEB::GameEndObserver::Ins()->hasEnd; }, 20 * kFps));
  EXPECT_TRUE(Observer().hasFailed);
  EXPECT_TRUE(ZEB::FailureCue::Ins() && ZEB::FailureCue::Ins()->shown());
  EXPECT_TRUE(kitty->gameObject().activeInHierarchy()) << "failed by the stall, not a fall";
}

TEST_F(StallTest, NothingStallsBeforeTheFirstDragNorWhileThePlayerHolds) {
  ZEB::LevelFile level = Flat();
  level.kitties = {KittyAt(-1.2f)};
  level.floors.push_back({-0.2f, 0.2f, kFloorTop + kWall});
  level.floors.push_back({-2.2f, -1.8f, kFloorTop + kWall});
  level.cats.push_back({2.5f, kFloorTop + 0.3f, true});
  Build(level);
  Frames(static_cast<int>(ZEB::StallWatch::STALL_SECONDS * kFps) * 2);
  EXPECT_FALSE(Observer().hasEnd) << "waiting kittens";
  // A press on the cat that never lets go: the player is at work.
  input.PointerDown(At(0), {500, 700});
  input.PointerMove(At(2), {480, 690});
  Frames(static_cast<int>(ZEB::StallWatch::STALL_SECONDS * kFps) * 3);
  EXPECT_FALSE(Observer().hasEnd);
}

// Level 10's solution with its drag's end a little off: the kitten is pinned against the cat,
// beside its head or under it, long after the drag was let go; the level fails soon after, where
// it used to play on for good.
TEST_F(StallTest, LevelTenPlayedALittleOffFailsSoonAfterItsKittenIsPinned) {
  for (const glm::vec2 off : {glm::vec2(-48, -16), glm::vec2(0, 32), glm::vec2(16, -48)}) {
    SCOPED_TRACE(testing::Message() << "drag end moved by " << off.x << ", " << off.y);
    TearDown();
    SetUp();
    ZEB::Replay replay = Solution(10);
    ASSERT_GE(replay.events.size(), 2u);
    for (std::size_t i = replay.events.size() - 2; i < replay.events.size(); ++i)
      replay.events[i].event.position += off;
    int pinnedSince = -1, stillFrames = 0;
    glm::vec2 last{0, 0};
    FrameWatch watch(10, [&](int frame) {
      const auto kitties = Kitties();
      if (kitties.empty() || !kitties[0]->hasStarted()) return;
      const glm::vec2 at(kitties[0]->transform().position());
      stillFrames = glm::distance(at, last) < 0.01f ? stillFrames + 1 : 0;
      last = at;
      if (pinnedSince < 0 && stillFrames == kFps) pinnedSince = frame - kFps;
    });
    const ZEB::ReplayResult result = ZEB::PlayReplay(engine(), replay, 30 * kFps, &watch);
    ASSERT_EQ(result.outcome, ZEB::ReplayOutcome::Failed) << result.Line();
    ASSERT_GE(pinnedSince, 0) << "the kitten was never pinned";
    EXPECT_LE(result.frames - pinnedSince, kFailWithinFrames) << "pinned at frame " << pinnedSince;
  }
}

// Level 37 as solved, but one kitten pinned where it walks: the others go home, and the level
// fails soon after the last of them.
TEST_F(StallTest, LevelThirtySevenWithAPinnedKittenFails) {
  const ZEB::Replay replay = Solution(37);
  constexpr int kPinAt = 3 * kFps;
  int lastChange = kPinAt, jumped = 0;
  FrameWatch watch(37, [&](int frame) {
    int now = 0;
    ZEB::Kitty* first = nullptr;
    for (ZEB::Kitty* k : Kitties()) {
      if (k->isEnemy) continue;
      if (!first) first = k;
      now += k->hasJumpedIntoBox();
    }
    if (frame == kPinAt && first) first->Freeze();
    if (now != jumped) lastChange = std::max(lastChange, frame);
    jumped = now;
  });
  const ZEB::ReplayResult result = ZEB::PlayReplay(engine(), replay, 30 * kFps, &watch);
  ASSERT_EQ(result.outcome, ZEB::ReplayOutcome::Failed) << result.Line();
  EXPECT_LE(result.frames - lastChange, kFailWithinFrames);
  EXPECT_TRUE(ZEB::FailureCue::Ins() && ZEB::FailureCue::Ins()->shown());
  // The usual retry follows the cue.
  EXPECT_TRUE(RunUntilReloaded(ObserverId(), static_cast<int>(ZEB::LevelEnd::FAILURE_PAUSE_SECONDS * kFps) + 90));
  EXPECT_EQ(ZEB::LevelManager::CurrentLevel, 37);
}

}  // namespace
