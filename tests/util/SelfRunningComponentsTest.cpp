/*
 * Tests components that act by themselves once created: a timed destroy, a delayed scene change, a
 * steady rotation and a camera that follows a target. Make builds each with its fields already
 * set, because their creation hooks read those values. After that the tests just advance frames,
 * at 30 per second, and look at the outcome. Time checks stop a little before and a little after
 * the due moment, which leaves room for rounding.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "src/util/AutoDestroyObject.h"
#include "src/util/AutoRotate.h"
#include "src/util/AutoTransition.h"
#include "src/util/CameraChaser.h"
#include "tests/support/EngineFixture.h"

namespace {

using ZEB::AutoDestroyObject;
using ZEB::AutoRotate;
using ZEB::AutoTransition;
using ZEB::CameraChaser;

class SelfRunningComponentsTest : public testing_support::EngineTest {
 protected:
  // Built as one unit, so the fields are set before the component's creation hook.
  template <class T, class Setup>
  static T* Make(Setup setup) {
    engine::ConstructionScope scope;
    T* c = engine::CreateGameObject("it")->AddComponent<T>();
    setup(*c);
    return c;
  }
};

TEST_F(SelfRunningComponentsTest, AutoDestroyObjectCountsDownFromItsCreation) {
  struct Case {
    float sec;
    int framesAlive;  // at 30 frames per second; -1: never destroyed
  };
  const Case cases[] = {{1.f, 30}, {0.2f, 6}, {0.f, -1}, {-1.f, -1}};
  for (const Case& c : cases) {
    auto* it = Make<AutoDestroyObject>([&](AutoDestroyObject& a) { a.autoDestroy_sec = c.sec; });
    // The reference turns false once the object is destroyed, whereas a raw pointer could not
    // tell.
    engine::Ref<engine::GameObject> object(&it->gameObject());
    // Checks one frame before the due time, then two frames further on: for 1 s, after 29 and
    // after 31 frames. Cases without a countdown are watched for 60 frames.
    const int limit = c.framesAlive < 0 ? 60 : c.framesAlive - 1;
    Frames(limit);
    EXPECT_TRUE(object) << c.sec;
    if (c.framesAlive >= 0) {
      Frames(2);
      EXPECT_FALSE(object) << c.sec;
    }
  }
}

TEST_F(SelfRunningComponentsTest, SettingAutoDestroySecAddsACountdown) {
  auto* it = Make<AutoDestroyObject>([](AutoDestroyObject& a) { a.autoDestroy_sec = 1.f; });
  engine::Ref<engine::GameObject> object(&it->gameObject());
  // The setter starts a second countdown beside the first. The object is gone after 32 frames,
  // though 2 s would take 60, so a longer time does not postpone destruction.
  it->SetAutoDestroySec(2.f);  // the first countdown keeps running
  EXPECT_FLOAT_EQ(it->AutoDestroySec(), 2.f);
  Frames(32);
  EXPECT_FALSE(object);

  auto* later = Make<AutoDestroyObject>([](AutoDestroyObject& a) { a.autoDestroy_sec = 0.f; });
  engine::Ref<engine::GameObject> laterObject(&later->gameObject());
  // A lifetime of 0 started no countdown at creation, so this call alone causes the destruction,
  // about three frames later.
  later->SetAutoDestroySec(0.1f);
  Frames(5);
  EXPECT_FALSE(laterObject);
}

TEST_F(SelfRunningComponentsTest, AutoTransitionLoadsTheNextSceneAfterItsDelay) {
  engine::SceneManager::Register("First", [](engine::Scene) {});
  engine::SceneManager::Register("Second", [](engine::Scene) {});
  engine::SceneManager::LoadScene("First");
  Frames(1);
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "First");
  auto* transition = Make<AutoTransition>([](AutoTransition& t) {
    t.sec = 0.5f;
    t.nextSceneName = "Second";
  });
  ASSERT_NE(transition, nullptr);
  // Fourteen frames are 0.47 s, just short of the delay; three more make 0.57 s.
  Frames(14);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "First");
  Frames(3);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Second");
  // The new scene replaces the old one instead of being added to it.
  EXPECT_EQ(engine::SceneManager::sceneCount(), 1);
}

TEST_F(SelfRunningComponentsTest, AutoRotateTurnsByScaledTime) {
  auto* spinner = Make<AutoRotate>([](AutoRotate& r) { r.speed = {0, 0, 90}; });
  spinner->transform().SetLocalEulerAngles({0, 0, 10});
  Frames(15);  // half a second
  // Ninety degrees per second for half a second adds 45 to the starting 10.
  EXPECT_NEAR(spinner->transform().localEulerAngles().z, 55.f, 1e-2f);
  engine::Time::SetTimeScale(0.f);
  Frames(15);
  EXPECT_NEAR(spinner->transform().localEulerAngles().z, 55.f, 1e-2f);
}

TEST_F(SelfRunningComponentsTest, CameraChaserKeepsItsFirstOffsetFromTheTarget) {
  engine::GameObject* target = engine::CreateGameObject("target");
  target->transform().SetLocalPosition({1, 0, 0});
  auto* chaser = Make<CameraChaser>([&](CameraChaser& c) {
    c.localTarget = &target->transform();
    c.transform().SetLocalPosition({1, 5, -10});
  });
  // The offset is already known when Make returns, before a frame has run: (1, 5, -10) minus the
  // target's (1, 0, 0).
  EXPECT_EQ(chaser->firstDistacne, glm::vec3(0, 5, -10));
  target->transform().SetLocalPosition({3, 1, 0});
  Frames(1);
  // The new target position (3, 1, 0) plus the stored offset (0, 5, -10).
  EXPECT_EQ(chaser->transform().localPosition(), glm::vec3(3, 6, -10));
  engine::Destroy(target);
  Frames(1);  // a lost target leaves it where it is
  EXPECT_EQ(chaser->transform().localPosition(), glm::vec3(3, 6, -10));
}

}  // namespace
