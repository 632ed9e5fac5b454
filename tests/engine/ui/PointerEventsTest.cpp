// Pointer events through the event system: order of down, up and click, sliding off and back,
// labels over buttons, drags that take a press over, touches, selection and sending events.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::ui {
namespace {

using Events = std::vector<std::string>;

// Writes every pointer event it gets as "object:event" (enter also notes the pressed object).
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
 public:
  // The log is borrowed, not owned: the fixture holds it. Several recorders can write to the same
  // one, so entries keep the order of events across objects.
  explicit Recorder(Events* log) : log_(log) {}
  void OnPointerEnter(PointerEventData& e) override {
    // Compares the pressed object with its own, so that coming back while the pointer is still
    // held reads differently from a first hover.
    Add(e.pointerPress.get() == &gameObject() ? "enter(pressed)" : "enter");
  }
  void OnPointerExit(PointerEventData&) override { Add("exit"); }
  void OnPointerDown(PointerEventData&) override { Add("down"); }
  void OnPointerUp(PointerEventData&) override { Add("up"); }
  void OnPointerClick(PointerEventData&) override { Add("click"); }

 private:
  void Add(const std::string& what) { log_->push_back(name() + ":" + what); }
  Events* log_;
};

// The recorder sits on the button itself, so its entries start with "button:" and each test can
// compare the whole log, which also catches events that should not have come.
class PointerEvents : public UiTest {
 protected:
  // A button of 60×40 at the centre: screen pixels 70..130 × 80..120.
  void SetUp() override {
    // The base goes first: it makes the canvas that AddImage falls back to when the parent is
    // null.
    UiTest::SetUp();
    button = AddImage("button", nullptr, {0, 0}, {60, 40}, Color::White());
    button->gameObject().AddComponent<Recorder>(&log);
  }
  Image* button = nullptr;
  Events log;
};

TEST_F(PointerEvents, ClickReachesDownUpAndClickInThatOrder) {
  // No move comes before the press, yet the log starts with an enter: the press itself brings the
  // pointer onto the button.
  Press({100, 100});
  Release({100, 100});
  EXPECT_EQ(log, (Events{"button:enter", "button:down", "button:up", "button:click"}));
}

TEST_F(PointerEvents, PressThatSlidesOffReachesExitAndNoClick) {
  Press({100, 100});
  // x = 160 lies past the right edge at 130. The up still goes to the object that was pressed, but
  // a click also needs the pointer to be over it at the release.
  Move({160, 100});
  Release({160, 100});
  EXPECT_EQ(log, (Events{"button:enter", "button:down", "button:exit", "button:up"}));
}

TEST_F(PointerEvents, ReturningWhilePressedIsSeenAndStillClicks) {
  Press({100, 100});
  Move({160, 100});
  Move({110, 100});
  // Sliding off does not clear the pressed object. That is why the second enter is logged as
  // pressed and why the release at (110, 100) still clicks.
  EXPECT_EQ(EventSystem::current().pointer().pointerPress.get(), &button->gameObject());
  Release({110, 100});
  EXPECT_EQ(log, (Events{"button:enter", "button:down", "button:exit", "button:enter(pressed)", "button:up",
                         "button:click"}));
}

TEST_F(PointerEvents, LabelOverButtonStealsTheClickOnlyAsRaycastTarget) {
  // A sibling drawn after the button, covering it.
  RectTransform* rt = CreateRect("label", &canvas->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {60, 40});
  auto* label = rt->gameObject().AddComponent<Text>("PLAY");
  // Drawn on top but not a raycast target, the label lets the hit through to the button behind it.
  label->raycastTarget = false;
  Press({100, 100});
  Release({100, 100});
  EXPECT_EQ(log, (Events{"button:enter", "button:down", "button:up", "button:click"}));

  log.clear();
  label->raycastTarget = true;
  // This step changes the hover, which gives the one exit. The label has no handler and is a
  // sibling of the button, not its child, so the press and release on it have no way up to the
  // button.
  Move({100, 101});
  Press({100, 101});
  Release({100, 101});
  EXPECT_EQ(log, (Events{"button:exit"}));  // the label is hit now: the button gets nothing
}

TEST_F(PointerEvents, ChildElementsPassEventsToTheirHandlingParent) {
  // The icon covers 90..110 in both directions and is what the pointer hits at (100, 100). It has
  // no handler of its own, so the events climb to its parent.
  AddImage("icon", &button->gameObject(), {0, 0}, {20, 20}, Color::Red());
  Press({100, 100});
  Release({100, 100});
  EXPECT_EQ(log, (Events{"button:enter", "button:down", "button:up", "button:click"}));
}

TEST_F(PointerEvents, HiddenOrSwitchedOffElementsAreNotHit) {
  button->gameObject().SetActive(false);
  Press({100, 100});
  Release({100, 100});
  // The button is switched on again so that the second press tests the canvas setting alone.
  button->gameObject().SetActive(true);
  canvas->receivesEvents = false;
  Press({100, 100});
  Release({100, 100});
  EXPECT_TRUE(log.empty());
}

TEST_F(PointerEvents, PointerOverAControlIsReportedToCallers) {
  EventSystem& es = EventSystem::current();
  Move({10, 10});
  EXPECT_FALSE(es.IsPointerOverGameObject());
  Move({100, 100});
  EXPECT_TRUE(es.IsPointerOverGameObject());
  // No frame runs between this change and the next check, so the answer must follow the present
  // state of the button, not a hover remembered from the last move.
  button->raycastTarget = false;
  EXPECT_FALSE(es.IsPointerOverGameObject());
}

TEST_F(PointerEvents, LiftedTouchLeavesTheButton) {
  // Works like Step, but marks the event as a touch. A lifted finger is no longer anywhere on the
  // screen, so an exit follows the click, unlike in the mouse test above, where the pointer stays
  // over the button.
  auto touch = [&](InputEventType type) {
    InputEvent e = Pointer(type, {100, 100});
    e.touch = true;
    input.Add(Time::frameCount() + 1, e);
    Frames(1);
  };
  touch(InputEventType::PointerDown);
  touch(InputEventType::PointerUp);
  EXPECT_EQ(log, (Events{"button:enter", "button:down", "button:up", "button:click", "button:exit"}));
  EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject());
}

TEST_F(PointerEvents, ButtonClicksOnceAndNotWhenDisabled) {
  auto* b = button->gameObject().AddComponent<Button>();
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  Press({100, 100});
  // The tint is checked between press and release, because the pressed colour is only there while
  // the button is held.
  EXPECT_EQ(button->stateTint(), b->colors.pressedColor);
  Release({100, 100});
  EXPECT_EQ(clicks, 1);
  b->SetInteractable(false);
  Press({100, 100});
  Release({100, 100});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button->stateTint(), b->colors.disabledColor);
}

TEST_F(PointerEvents, DraggingAScrollViewCancelsThePressOnItsContent) {
  // A scroll view covering the screen, whose content holds the button.
  Image* view = AddImage("view", nullptr, {0, 0}, {200, 200}, Color::Clear());
  auto* scroll = view->gameObject().AddComponent<ScrollRect>();
  RectTransform* content = CreateRect("content", &view->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
  scroll->content = content;
  scroll->vertical = false;
  // Content and view are both 200×200, which leaves nothing to scroll; unrestricted movement lets
  // the content follow the drag all the same.
  scroll->movementType = ScrollRect::MovementType::Unrestricted;
  // Under the content, the button becomes a descendant of the view, so a drag that starts on it
  // can climb to the ScrollRect. It stays at the centre, where the press lands.
  button->transform().SetParent(&content->transform(), false);

  Press({100, 100});
  Move({104, 100});  // under the drag threshold: still a press
  Move({112, 100});  // the drag begins here and takes the press over
  EXPECT_EQ(log, (Events{"button:enter", "button:down", "button:up"}));
  Move({130, 100});
  // Counted from where the drag began, not from the press: 130 − 112 = 18, not 130 − 100 = 30.
  EXPECT_NEAR(content->anchoredPosition().x, 18.f, 0.01f);
  EXPECT_EQ(content->anchoredPosition().y, 0.f);  // a horizontal view only
  Release({130, 100});
  EXPECT_EQ(log, (Events{"button:enter", "button:down", "button:up"}));  // and no click
  EXPECT_GT(scroll->velocity().x, 0.f);
  EXPECT_GT(content->anchoredPosition().x, 18.f);  // it glides on after the release
}

// Counts before it throws, so the count shows that the handler was reached even though it failed.
struct Counter : Component, IPointerClickHandler {
  int clicks = 0;
  void OnPointerClick(PointerEventData&) override {
    ++clicks;
    throw std::runtime_error("handler failed");
  }
};

TEST_F(PointerEvents, SentEventsReachEveryHandlerAndFailuresAreLogged) {
  GameObject& go = button->gameObject();
  auto* a = go.AddComponent<Counter>();
  auto* b = go.AddComponent<Counter>();
  PointerEventData data;
  // The object carries three click handlers: the Recorder from SetUp and two Counters. Only the
  // Counters throw, hence two logged exceptions below, and the first failure must not keep the
  // second from being called.
  const bool handled =
      ExecuteEvents::Execute<IPointerClickHandler>(&go, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  EXPECT_TRUE(handled);
  EXPECT_EQ(a->clicks + b->clicks, 2);
  EXPECT_EQ(Log::Count(LogLevel::Exception), 2u);
  EXPECT_TRUE(Log::Contains("handler failed"));

  b->SetEnabled(false);
  go.SetActive(false);
  EXPECT_FALSE(
      ExecuteEvents::Execute<IPointerClickHandler>(&go, [&](IPointerClickHandler& h) { h.OnPointerClick(data); }));
  go.SetActive(true);
  // The object is active again and still has enabled click handlers, although b stays off. Nothing
  // on it or above it handles drags, so the next lookup ends in null.
  EXPECT_EQ(ExecuteEvents::GetEventHandler<IPointerClickHandler>(&go), &go);
  EXPECT_EQ(ExecuteEvents::GetEventHandler<IDragHandler>(&go), nullptr);
}

TEST_F(PointerEvents, TopmostCanvasIsHitFirst) {
  // The sorting order of 3 puts this canvas in front. Its cover is fully transparent and is hit
  // all the same; results come front to back, with the greater depth first.
  Canvas* over = CreateCanvas("over", RenderMode::ScreenSpaceOverlay, 3);
  AddImage("cover", &over->gameObject(), {0, 0}, {200, 200}, Color::Clear())->gameObject().AddComponent<Recorder>(&log);
  std::vector<RaycastResult> hits;
  EventSystem::current().RaycastAll({100, 100}, hits);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject->name(), "cover");
  EXPECT_EQ(hits[1].gameObject->name(), "button");
  EXPECT_GT(hits[0].depth, hits[1].depth);
}

}  // namespace
}  // namespace engine::ui
