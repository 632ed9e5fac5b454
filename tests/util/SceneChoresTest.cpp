/*
 * Checks the scene helpers of UtilObject, and their counterparts in EX_Object_Component_Behaviour,
 * against live engine objects: switching components, judging and awaiting timelines, recolouring
 * images, sending UI events and measuring screen rectangles. Where a helper exists in both
 * classes, a test may alternate between them, so a difference in behaviour makes it fail. Refusals
 * are read from the engine log, which is shared state and has to be cleared before the call whose
 * entries are counted. Timelines move on through Tick or through whole frames run by the fixture.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/PlayableDirector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/util/EX_Object_Component_Behaviour.h"
#include "src/util/UtilObject.h"
#include "tests/support/EngineFixture.h"

namespace {

using KW::UtilObject;
using ZEB::EX_Object_Component_Behaviour;

struct ChoreHost : engine::Component {};

// Keeps its own count, so that a test can tell an event that reached both handlers of an object
// from one that stopped at the first.
struct ClickCounter : engine::Component, engine::ui::IPointerClickHandler {
  int clicks = 0;
  void OnPointerClick(engine::ui::PointerEventData&) override { ++clicks; }
};

class SceneChoresTest : public testing_support::EngineTest {
 protected:
  // A failed assertion in a helper is logged as an exception instead of ending the test, so this
  // number is meaningful only relative to the last ClearEntries.
  std::size_t Assertions() const { return engine::Log::Count(engine::LogLevel::Exception); }
};

TEST_F(SceneChoresTest, SetEnableSwitchesRenderersBehavioursAndCollidersOnly) {
  engine::GameObject* go = engine::CreateGameObject("thing");
  struct Case {
    const char* what;
    engine::Component* component;
    // False where SetEnable has to refuse: the component stays enabled and an assertion is logged.
    bool switchable;
  };
  const Case cases[] = {
      {"renderer", go->AddComponent<engine::SpriteRenderer>(), true},
      {"behaviour", go->AddComponent<ChoreHost>(), true},
      {"collider", go->AddComponent<engine::BoxCollider2D>(), true},
      {"rigid body", go->AddComponent<engine::Rigidbody2D>(), false},
      {"UI layout", engine::ui::EnsureRectTransform(*go), false},
  };
  for (const Case& c : cases) {
    // Without this, the assertion logged for the rigid body would still be found when the UI
    // layout is checked.
    engine::Log::ClearEntries();
    UtilObject::SetEnable(c.component, false);
    EXPECT_EQ(c.component->enabled(), !c.switchable) << c.what;
    EXPECT_EQ(engine::Log::Contains("Assertion Error"), !c.switchable) << c.what;
    EX_Object_Component_Behaviour::SetEnable(c.component, true);  // the game's copy agrees
    EXPECT_TRUE(c.component->enabled()) << c.what;
  }

  engine::Log::ClearEntries();
  // A null component is reported by exactly one assertion.
  UtilObject::SetEnable(static_cast<engine::Component*>(nullptr), false);
  EXPECT_EQ(Assertions(), 1u);
}

TEST_F(SceneChoresTest, SetEnableOfTypeActsOnTheSiblingComponent) {
  engine::GameObject* go = engine::CreateGameObject("thing");
  ChoreHost* host = go->AddComponent<ChoreHost>();
  auto* sprite = go->AddComponent<engine::SpriteRenderer>();
  engine::Log::ClearEntries();
  // The argument merely leads to the object; the template argument picks the component to switch,
  // so host itself stays enabled.
  UtilObject::SetEnable<engine::SpriteRenderer>(host, false);
  EXPECT_FALSE(sprite->enabled());
  EXPECT_TRUE(host->enabled());
  EXPECT_EQ(Assertions(), 0u);
  EX_Object_Component_Behaviour::SetEnable<engine::BoxCollider2D>(host, false);  // there is none
  // A missing sibling is an assertion, and the component passed in is not switched in its place.
  EXPECT_EQ(Assertions(), 1u);
  EXPECT_TRUE(host->enabled());
}

TEST_F(SceneChoresTest, TimelineIsDoneByWrapMode) {
  struct Case {
    engine::DirectorWrapMode mode;
    bool doneAtEnd;
  };
  const Case cases[] = {{engine::DirectorWrapMode::Hold, true},    // holds at its end, still playing
                        {engine::DirectorWrapMode::None, true},    // stops (paused) at its end
                        {engine::DirectorWrapMode::Loop, false}};  // plays on
  for (const Case& c : cases) {
    auto* director = engine::CreateGameObject("timeline")->AddComponent<engine::PlayableDirector>();
    director->extrapolationMode = c.mode;
    // The empty signal gives the timeline its length: the tick of 0.6 s below passes the end at
    // 0.5 s.
    director->AddSignal(0.5, [] {});
    director->playOnAwake = false;
    EXPECT_TRUE(UtilObject::IsDone(director));  // not started: paused
    director->Play();
    EXPECT_FALSE(EX_Object_Component_Behaviour::IsDone(director));
    director->Tick(0.6);
    // Hold is done although still playing, so the playing state alone cannot give the answer.
    EXPECT_EQ(UtilObject::IsDone(director), c.doneAtEnd) << static_cast<int>(c.mode);
    director->Pause();
    EXPECT_TRUE(UtilObject::IsDone(director));
  }
  EXPECT_TRUE(UtilObject::IsDone(nullptr));
}

TEST_F(SceneChoresTest, WaitTimelineFinishedCallsBackOnceTheTimelineHolds) {
  // The wait belongs to this separate object, so it survives the destruction of a timeline further
  // down.
  ChoreHost* host = engine::CreateGameObject("host")->AddComponent<ChoreHost>();
  auto* director = engine::CreateGameObject("timeline")->AddComponent<engine::PlayableDirector>();
  director->extrapolationMode = engine::DirectorWrapMode::Hold;
  director->AddSignal(0.3, [] {});
  director->Play();
  int completed = 0;
  ASSERT_TRUE(UtilObject::WaitTimelineFinished(host, director, [&] { ++completed; }).has_value());
  Frames(5);  // 0.17 s
  EXPECT_EQ(completed, 0);
  // Eleven frames of 1/30 s make 0.37 s, past the end at 0.3 s; the callback has run once, not
  // once per frame.
  Frames(6);
  EXPECT_EQ(completed, 1);

  // A timeline destroyed while it is waited for never plays again: the wait ends.
  auto* other = engine::CreateGameObject("timeline2")->AddComponent<engine::PlayableDirector>();
  other->extrapolationMode = engine::DirectorWrapMode::Loop;
  other->AddSignal(0.3, [] {});
  other->Play();
  UtilObject::WaitTimelineFinished(host, other, [&] { ++completed; });
  // Twenty frames are 0.67 s, more than two rounds of the loop, yet the count is still that of the
  // first wait.
  Frames(20);
  EXPECT_EQ(completed, 1);
  engine::Destroy(&other->gameObject());
  Frames(1);
  EXPECT_EQ(completed, 2);
}

TEST_F(SceneChoresTest, ImageColours) {
  auto* image = engine::CreateGameObject("image")->AddComponent<engine::ui::Image>();
  image->SetColor({0.2f, 0.4f, 0.6f, 1.f});
  UtilObject::SetAlpha(image, 0.25f);
  EXPECT_EQ(image->color(), (engine::Color{0.2f, 0.4f, 0.6f, 0.25f}));
  // One grey level for red, green and blue, then the alpha.
  EX_Object_Component_Behaviour::SetColor(image, 0.5f, 0.75f);
  EXPECT_EQ(image->color(), (engine::Color{0.5f, 0.5f, 0.5f, 0.75f}));
  // A null image has to be tolerated; getting past this call is the check.
  UtilObject::SetAlpha(nullptr, 1.f);
}

TEST_F(SceneChoresTest, SendUiEventActivatesAndReachesEveryHandler) {
  engine::GameObject* go = engine::CreateGameObject("button");
  auto* first = go->AddComponent<ClickCounter>();
  auto* second = go->AddComponent<ClickCounter>();
  // Starts inactive, so the send itself has to switch the object on.
  go->SetActive(false);
  engine::ui::PointerEventData data;
  UtilObject::SendUiEvent<engine::ui::IPointerClickHandler>(
      go, [&](engine::ui::IPointerClickHandler& h) { h.OnPointerClick(data); });
  EXPECT_TRUE(go->activeSelf());
  EXPECT_EQ(first->clicks, 1);
  EXPECT_EQ(second->clicks, 1);
  // Passing one component still addresses its whole object: the second counter rises as well.
  UtilObject::SendUiEvent<engine::ui::IPointerClickHandler>(
      first, [&](engine::ui::IPointerClickHandler& h) { h.OnPointerClick(data); });
  EXPECT_EQ(second->clicks, 2);
}

TEST_F(SceneChoresTest, RectToScreenSpaceMeasuresFromTheTop) {
  engine::GameObject* go = engine::CreateGameObject("panel");
  engine::ui::RectTransform* rect = engine::ui::EnsureRectTransform(*go);
  rect->SetSizeDelta({200, 100});
  rect->SetPivot({0.25f, 0.5f});
  go->transform().SetPosition({100, 300, 0});
  go->transform().SetLocalScale({2, 1, 1});
  const engine::RectF screen = UtilObject::RectToScreenSpace(*rect);
  EXPECT_FLOAT_EQ(screen.w, 400.f);
  EXPECT_FLOAT_EQ(screen.h, 100.f);
  EXPECT_FLOAT_EQ(screen.x, 100.f - 400.f * 0.25f);
  // The position is that of the pivot, and y is turned round: 960 - 300 = 660 down to the pivot,
  // less half the height of 100, puts the top edge at 610.
  EXPECT_FLOAT_EQ(screen.y, 960.f - 300.f - 100.f * 0.5f);
}

}  // namespace
