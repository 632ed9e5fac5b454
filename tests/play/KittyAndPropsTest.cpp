// Kittens, goal boxes and props in levels built in code: when a level counts as ended, enemy
// kittens in boxes, a kitten's single death, the explode box's throw, the flip box, a goal
// box's count and its line-up at clear, the faces after a failure, and a kitten wedged under the cat.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/play/LevelEnd.h"
#include "src/play/animal/StretchAnimalManager.h"
#include "src/play/animal/StretchAnimal_Face.h"
#include "src/play/eye/EyeSO.h"
#include "src/play/kitty/Kitty_Detector.h"
#include "src/play/level/Config.h"
#include "src/play/levelend/FailureCue.h"
#include "src/play/levelend/GameClearScreen.h"
#include "src/play/levelend/NextSceneLoadHandler.h"
#include "src/play/props/ExplodeBox.h"
#include "src/play/props/FlipBox.h"
#include "src/play/props/GoalBox.h"
#include "src/play/props/Star.h"
#include "tests/play/LevelFixture.h"

namespace {

using play_test::LevelTest;

class KittyAndPropsTest : public LevelTest {
 protected:
  static ZEB::GoalBox* Box() { return Find<ZEB::GoalBox>(); }
  // A kitten enters the box's trigger (as the physics would report it).
  static void Enter(ZEB::GoalBox& box, ZEB::Kitty& kitty) { box.OnTriggerEnter2D(TriggerOf(kitty)); }
  static std::string Label(const ZEB::GoalBox& box) { return box.maxKittyNumber ? box.maxKittyNumber->text() : ""; }
};

TEST_F(KittyAndPropsTest, ALevelEndsOnlyWithKittensAndAtOnceWhenAllAreEnemies) {
  struct Case {
    const char* what;
    std::vector<ZEB::LevelKitty> kitties;
    bool ended;
  };
  const Case cases[] = {
      {"no kitten", {}, false},
      {"one enemy kitten", {KittyAt(0, false, true)}, true},
      {"an enemy and a standard kitten", {KittyAt(-1, false, true), KittyAt(1)}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    ZEB::LevelFile level = Flat();
    level.kitties = c.kitties;
    Build(level);
    // Before any drag: nothing has moved.
    EXPECT_EQ(Observer().hasEnd, c.ended);
    EXPECT_FALSE(Observer().hasFailed);
    const ZEB::GameClearScreen* clear = ZEB::GameClearScreen::Ins();
    ASSERT_TRUE(clear && clear->screen);
    EXPECT_EQ(clear->screen->activeSelf(), c.ended);
  }
}

TEST_F(KittyAndPropsTest, AnEnemyKittenThatJumpsIntoABoxDiesAndTheLevelFails) {
  ZEB::LevelFile level = Flat();
  level.kitties = {KittyAt(-2, false, true), KittyAt(-1)};
  level.goalBoxes.push_back({1, kFloorTop, 1});
  level.cats.push_back({2.2f, kFloorTop - 0.337f, false});
  Build(level);
  ZEB::Kitty* enemy = Kitties().at(0);
  ASSERT_TRUE(enemy->isEnemy);
  Enter(*Box(), *enemy);
  ASSERT_TRUE(engine().RunUntil([&] { return enemy->isInBox(); }, 30));
  EXPECT_TRUE(enemy->aHolder()->dead->isDead);
  EXPECT_TRUE(Observer().hasEnd);
  EXPECT_TRUE(Observer().hasFailed);
  EXPECT_EQ(enemy->gameObject().layer(), 31);

  // The dead kitten and the cat look on with scorn; the other kitten is frozen.
  const ZEB::EyeSO& kittyEyes = *enemy->eyeSO;
  EXPECT_EQ(enemy->eyeHandler()->rightEye.current(), &kittyEyes.scornful);
  const ZEB::StretchAnimal* cat = ZEB::StretchAnimalManager::Ins()->list()[0];
  ASSERT_TRUE(cat);
  const ZEB::EyeHandler* catEyes = cat->aHolder()->face->eyeHandler();
  Frames(1);
  EXPECT_EQ(catEyes->rightEye.current(), &cat->eyeSo->scornful);
  EXPECT_EQ(catEyes->leftEye.current(), &cat->eyeSo->scornful);
  EXPECT_FALSE(Kitties().at(1)->rigidbody2D->simulated());

  // The failure cue shows at once; the retry starts after its pause.
  EXPECT_TRUE(ZEB::FailureCue::Ins()->shown());
  Frames(static_cast<int>(ZEB::LevelEnd::FAILURE_PAUSE_SECONDS * 30) - 2);
  EXPECT_FALSE(ZEB::NextSceneLoadHandler::seq && ZEB::NextSceneLoadHandler::seq->IsActive());
  Frames(2);
  ASSERT_TRUE(ZEB::NextSceneLoadHandler::seq);
  EXPECT_TRUE(ZEB::NextSceneLoadHandler::seq->IsActive());
}

// Ground contact holds for the frame updates after it: the kitten counts as in the air at the
// fourth one without contact, and any contact ends that at once.
TEST_F(KittyAndPropsTest, AKittenWithoutGroundContactIsInTheAirAtTheFourthFrameUpdate) {
  ZEB::LevelFile level = Flat();
  level.kitties = {KittyAt(0)};
  Build(level);
  ZEB::Kitty* kitty = Kitties().at(0);
  ZEB::Kitty_Detector& detector = *kitty->aHolder()->detector;
  detector.TriggerStayTick(nullptr);
  EXPECT_FALSE(kitty->IsInAir());
  for (int update = 1; update <= 3; ++update) {
    detector.Tick();
    EXPECT_FALSE(kitty->IsInAir()) << "frame update " << update;
  }
  detector.Tick();
  EXPECT_TRUE(kitty->IsInAir()) << "frame update 4";
  detector.Tick();
  EXPECT_TRUE(kitty->IsInAir());
  detector.TriggerStayTick(nullptr);
  EXPECT_FALSE(kitty->IsInAir());
}

TEST_F(KittyAndPropsTest, AKittenDiesOnce) {
  ZEB::LevelFile level = Flat();
  level.kitties = {KittyAt(0)};
  Build(level);
  ZEB::Kitty* kitty = Kitties().at(0);
  ZEB::Kitty_Dead& dead = *kitty->aHolder()->dead;
  dead.OnDead(false);
  const std::size_t routines = engine().RunningRoutineCount();
  kitty->gameObject().SetLayer(0);
  dead.OnDead(true);
  EXPECT_EQ(kitty->gameObject().layer(), 0);
  EXPECT_EQ(engine().RunningRoutineCount(), routines);
}

TEST_F(KittyAndPropsTest, AnExplodeBoxThrowsTheKittenWithItsForcePlusAShareOfItsSpeed) {
  const ZEB::Data& data = ZEB::Config();
  for (const glm::vec2 velocity : {glm::vec2(0, 0), glm::vec2(1.5f, 0)}) {
    SCOPED_TRACE(velocity.x);
    TearDown();
    SetUp();
    ZEB::LevelFile level = Flat();
    level.kitties = {KittyAt(-1), KittyAt(-2.5f)};
    level.explodeBoxes.push_back({0.5f, kFloorTop});
    Build(level);
    ZEB::Kitty* kitty = Kitties().at(0);
    ZEB::KittyManager::Ins()->Begin();
    kitty->rigidbody2D->SetVelocity(velocity);
    auto* box = Find<ZEB::ExplodeBox>();
    const glm::vec3 offset = kitty->transform().localPosition() - box->transform().localPosition() + glm::vec3(0, 1, 0);
    box->OnTriggerEnter2D(TriggerOf(*kitty));

    const glm::vec3 dir = glm::normalize(offset);
    const float strength = glm::length(velocity) * data.explodeBox_SpeedCor + data.explodeBox_Force;
    const glm::vec2 expected = glm::vec2(dir.x, dir.y) * strength / kitty->rigidbody2D->mass();
    EXPECT_NEAR(kitty->rigidbody2D->velocity().x, expected.x, 1e-3f);
    EXPECT_NEAR(kitty->rigidbody2D->velocity().y, expected.y, 1e-3f);
    EXPECT_TRUE(kitty->aHolder()->dead->isDead);
    // The thrown kitten flies on; the other one freezes.
    EXPECT_TRUE(kitty->rigidbody2D->simulated());
    EXPECT_FALSE(Kitties().at(1)->rigidbody2D->simulated());
    EXPECT_TRUE(box->explodeEffect->gameObject().activeSelf());
    Frames(7);  // the box's shake is over
    EXPECT_FALSE(box->gameObject().activeSelf());
  }
}

TEST_F(KittyAndPropsTest, AFlipBoxTurnsOnlyAKittenThatWalksTheOtherWay) {
  struct Case {
    bool kittyWalksLeft, boxWalkLeft, noJump;
    bool turns;
    float dx;  // the kitten's shift in local x
    glm::vec2 velocity;
  };
  const Case cases[] = {
      {true, true, false, false, 0, {0, 0}},  // already the box's way: nothing at all
      {false, false, false, false, 0, {0, 0}},
      {false, true, false, true, 0.2f, {0, 5}},   // turned to the left, with a hop
      {true, false, false, true, -0.2f, {0, 5}},  // turned to the right, with a hop
      {false, true, true, true, 0.2f, {0, 0}},    // turned without a hop
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kittyWalksLeft << c.boxWalkLeft << c.noJump);
    TearDown();
    SetUp();
    ZEB::LevelFile level = Flat();
    level.kitties = {KittyAt(0, c.kittyWalksLeft)};
    level.flipBoxes.push_back({2, kFloorTop, c.boxWalkLeft, c.noJump});
    Build(level);
    ZEB::Kitty* kitty = Kitties().at(0);
    ZEB::KittyManager::Ins()->Begin();
    auto* box = Find<ZEB::FlipBox>();
    box->pfTouchEffect = "Star";  // any template shows whether an effect was made
    const float x = kitty->transform().localPosition().x;
    const std::size_t children = box->transform().childCount();
    box->OnTriggerEnter2D(TriggerOf(*kitty));
    EXPECT_EQ(kitty->WalkLeft(), c.turns ? c.boxWalkLeft : c.kittyWalksLeft);
    EXPECT_NEAR(kitty->transform().localPosition().x - x, c.dx, 1e-5f);
    EXPECT_EQ(kitty->rigidbody2D->velocity(), c.velocity);
    EXPECT_EQ(box->transform().childCount(), children + (c.turns ? 1 : 0));
    EXPECT_EQ(kitty->wheelJoint->motor().motorSpeed < 0, kitty->WalkLeft());
  }
}

TEST_F(KittyAndPropsTest, AGoalBoxCountsDownAtEntryAndBackUpAtTheFaceUp) {
  ZEB::LevelFile level = Flat();
  level.kitties = {KittyAt(-2), KittyAt(-1.5f), KittyAt(-1)};
  level.goalBoxes.push_back({1, kFloorTop, 2});
  Build(level);
  ZEB::GoalBox& box = *Box();
  const auto kitties = Kitties();
  EXPECT_EQ(Label(box), "2");
  Enter(box, *kitties[0]);
  EXPECT_EQ(Label(box), "1");
  Enter(box, *kitties[0]);  // the same kitten is not taken twice
  EXPECT_EQ(Label(box), "1");
  Enter(box, *kitties[1]);
  EXPECT_EQ(Label(box), "0");
  Enter(box, *kitties[2]);  // full: the third kitten walks on
  EXPECT_FALSE(kitties[2]->hasJumpedIntoBox());
  EXPECT_EQ(box.kittyList.size(), 2u);
  kitties[2]->gameObject().SetActive(false);
  ZEB::KittyManager::Ins()->Remove(kitties[2]);

  ASSERT_TRUE(engine().RunUntil([] { return ZEB::GameEndObserver::Ins()->hasEnd; }, 30));
  EXPECT_FALSE(Observer().hasFailed);
  EXPECT_EQ(Label(box), "0");
  ASSERT_TRUE(engine().RunUntil([&] { return Label(box) != "0"; }, 30));
  EXPECT_EQ(Label(box), "1");
  ASSERT_TRUE(engine().RunUntil([&] { return Label(box) != "1"; }, 30));
  EXPECT_EQ(Label(box), "2");
}

TEST_F(KittyAndPropsTest, KittensLineUpInTheirBoxAtClear) {
  struct Case {
    const char* what;
    std::vector<bool> walkLeft;    // of each kitten as it enters
    std::vector<glm::vec2> shift;  // from the box's end point at clear, with w = faceUpDWidth
    bool assertion;
  };
  constexpr float w = 0.32f;
  const Case cases[] = {
      {"one", {false}, {{0, 0}}, false},
      {"two", {false, false}, {{-w / 2, 0}, {w / 2, 0}}, false},
      // The second faced the other way: it turns to the first one's way, shifted by 0.2.
      {"two facing apart", {false, true}, {{-w / 2, 0}, {w / 2 + 0.2f, 0}}, false},
      {"three", {false, false, false}, {{-w / 2, 0}, {w / 2, 0}, {0, 0.44f}}, false},
      {"four", {false, false, false, false}, {{-w / 2, 0}, {w / 2, 0}, {0, 0}, {0, 0}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    ZEB::LevelFile level = Flat();
    for (std::size_t i = 0; i < c.walkLeft.size(); ++i)
      level.kitties.push_back(KittyAt(-2.5f + 0.4f * i, c.walkLeft[i]));
    level.goalBoxes.push_back({1, kFloorTop, 3});
    Build(level);
    ZEB::GoalBox& box = *Box();
    ASSERT_FLOAT_EQ(box.faceUpDWidth, w);
    box.InitMaxKitty(static_cast<int>(c.walkLeft.size()));
    const auto kitties = Kitties();
    for (ZEB::Kitty* k : kitties) Enter(box, *k);
    ASSERT_TRUE(engine().RunUntil([] { return ZEB::GameEndObserver::Ins()->hasEnd; }, 30));
    const glm::vec3 end = box.jumpEndPoint->position();
    for (std::size_t i = 0; i < kitties.size(); ++i) {
      const glm::vec3 p = kitties[i]->transform().position();
      EXPECT_NEAR(p.x - end.x, c.shift[i].x, 1e-4f) << i;
      EXPECT_NEAR(p.y - end.y, c.shift[i].y, 1e-4f) << i;
      EXPECT_EQ(kitties[i]->WalkLeft(), kitties[0]->WalkLeft()) << i;
    }
    bool asserted = false;
    for (const auto& e : engine::Log::Entries()) asserted |= e.text.find("Assertion Error") != std::string::npos;
    EXPECT_EQ(asserted, c.assertion);
  }
}

TEST_F(KittyAndPropsTest, AFallIntoTheKillZoneFailsOnceAndTheFacesTurnScornful) {
  ZEB::LevelFile level = Flat();
  level.kitties = {KittyAt(-1), KittyAt(1)};
  level.cats.push_back({2.2f, kFloorTop - 0.337f, false});
  Build(level);
  const auto kitties = Kitties();
  Observer().OnTriggerEnter2D(TriggerOf(*kitties[0]));
  EXPECT_FALSE(kitties[0]->gameObject().activeSelf());
  EXPECT_TRUE(Observer().hasFailed);
  // The failure cue shows, and the level goes on for its pause before the retry.
  EXPECT_TRUE(ZEB::FailureCue::Ins()->shown());
  EXPECT_FALSE(ZEB::NextSceneLoadHandler::seq && ZEB::NextSceneLoadHandler::seq->IsActive());
  // A second fall changes nothing: the level has ended.
  Observer().OnTriggerEnter2D(TriggerOf(*kitties[1]));
  EXPECT_TRUE(kitties[1]->gameObject().activeSelf());
  Frames(static_cast<int>(ZEB::LevelEnd::FAILURE_PAUSE_SECONDS * 30) + 1);
  const auto first = ZEB::NextSceneLoadHandler::seq;
  ASSERT_TRUE(first && first->IsActive());
  Frames(1);
  EXPECT_EQ(ZEB::NextSceneLoadHandler::seq, first);  // one retry, not two

  const ZEB::StretchAnimal* cat = ZEB::StretchAnimalManager::Ins()->list()[0];
  ASSERT_TRUE(cat);
  EXPECT_EQ(cat->aHolder()->face->eyeHandler()->rightEye.current(), &cat->eyeSo->scornful);
  EXPECT_EQ(cat->aHolder()->face->eyeHandler()->leftEye.current(), &cat->eyeSo->scornful);
}

TEST_F(KittyAndPropsTest, AKittenPressedUnderTheCatTurnsAroundButAKittenAtTheCatAsAWallStays) {
  // The cat's hind end is raised beside the floor and its body lies back over the kitten's path:
  // held high, its head end comes down on the walking kitten and wedges it against the floor;
  // held low, the head end is a wall in front of the kitten.
  struct Case {
    const char* what;
    float pivotHeight;
    bool turns;
  };
  for (const Case& c : {Case{"pressed down", 0.75f, true}, Case{"at a wall", 0.3f, false}}) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    ZEB::LevelFile level = Flat();
    level.kitties = {KittyAt(-2)};
    level.cats.push_back({1.5f, kFloorTop + c.pivotHeight, false});
    Build(level);
    ZEB::StretchAnimal* cat = ZEB::StretchAnimalManager::Ins()->list()[0];
    ASSERT_TRUE(cat);
    cat->actualPosition = cat->displayPosition = {-3.f, -0.3f};
    Frames(20);
    ZEB::Kitty* kitty = Kitties().at(0);
    ZEB::KittyManager::Ins()->Begin();
    Frames(60);  // walked into the cat and stopped there
    const float stopped = kitty->transform().position().x;
    EXPECT_GT(stopped, -1.7f);
    EXPECT_FALSE(kitty->WalkLeft());
    Frames(static_cast<int>(ZEB::Kitty::WEDGED_SECONDS * 30) + 15);
    EXPECT_EQ(kitty->WalkLeft(), c.turns);
    const float moved = kitty->transform().position().x - stopped;
    if (c.turns) EXPECT_LT(moved, -0.3f);  // out from under the cat, walking back
    else EXPECT_NEAR(moved, 0, 0.05f);
  }
}

// A scene built without the kittens' and boxes' managers (a test's, a tool's) is a fault of that
// scene: each kitten and box says so in one line, and the frames go on.
TEST_F(KittyAndPropsTest, AKittenAndABoxInASceneWithoutTheirManagersSaySoAndNothingCrashes) {
  engine::SceneManager::RegisterUnlisted("NoManagers", [](engine::Scene) {
    ZEB::BuildLevelFrame();
    engine::CreateGameObject("Kitty")->AddComponent<ZEB::Kitty>();
    engine::CreateGameObject("Box")->AddComponent<ZEB::GoalBox>();
  });
  engine::SceneManager::LoadScene("NoManagers");
  Frames(3);
  EXPECT_TRUE(engine::Log::Contains("Kitty \"Kitty\": its scene has no KittyManager; the kitten is not counted"));
  EXPECT_TRUE(engine::Log::Contains("GoalBox \"Box\": its scene has no GoalBoxManager; the box is not counted"));
}

}  // namespace
