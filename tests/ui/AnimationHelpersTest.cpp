/*
 * Checks the animation helpers on small controllers, clips and components that the tests build in
 * code or parse from JSON. Frames moves engine time on, at 30 frames per second except in the
 * overlay test, which asks for 60; frame counts are chosen to land inside a blend or past an
 * event. The colour curve is advanced by hand instead. Listeners append to a local vector or
 * counter, so both the order and the number of calls can be compared. The Gem registry is static
 * and shared by all Gems, so its test empties it at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "src/ui/anim/AnimationCurveSO.h"
#include "src/ui/anim/AnimationEventHandler.h"
#include "src/ui/anim/Creation.h"
#include "src/ui/anim/FPSCounter.h"
#include "src/ui/anim/LerpAnimation.h"
#include "src/ui/anim/StateBehaviours.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class AnimationHelpersTest : public testing_support::EngineTest {
 protected:
  // Idle (tagged) -> Busy on "Go" with a 0.5 s blend; Busy -> Idle on "Back".
  static std::shared_ptr<AnimatorController> TwoStates() {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Go", AnimatorParameterType::Trigger);
    c->AddParameter("Back", AnimatorParameterType::Trigger);
    c->AddParameter("Level", AnimatorParameterType::Int);
    // The state's name differs from its tag, so a check for "Idle" can pass here through the tag
    // but not through the name.
    c->AddState("Rest", nullptr, "Idle");
    auto busy = std::make_shared<AnimationClip>();
    busy->length = 1.f;
    c->AddState("Busy", busy);
    // At 30 frames per second the 0.5 s blend lasts about 15 frames, which leaves room to look at
    // the animator in the middle of it.
    c->AddTransition("Rest", "Busy", {{ConditionMode::If, "Go", 0}}).duration = 0.5f;
    c->AddTransition("Busy", "Rest", {{ConditionMode::If, "Back", 0}});
    return c;
  }
};

TEST_F(AnimationHelpersTest, IdlingIsTrueWhenInactiveAndFalseMidTransition) {
  auto* go = CreateGameObject("a");
  auto* anim = go->AddComponent<Animator>(TwoStates());
  auto* handler = go->AddComponent<KW::AnimationEventHandler>();
  Frames(1);
  EXPECT_TRUE(handler->IsIdling());
  EXPECT_TRUE(KW::AnimatorExtention::IsIdling(anim, 0));
  anim->SetTrigger("Go");
  // No frame has run since SetTrigger, so the animator is still in Rest. Naming the trigger makes
  // the pending request count as not idling; the vector form does so when one of its names is set,
  // here "Go" but not "Back".
  EXPECT_FALSE(KW::AnimatorExtention::IsIdling(anim, "Go", 0));  // set, not yet taken
  EXPECT_FALSE(KW::AnimatorExtention::IsIdling(anim, std::vector<std::string>{"Back", "Go"}));
  Frames(2);
  ASSERT_TRUE(anim->IsInTransition(0));
  // During a blend the current state is still the one being left, and its tag still says Idle.
  // IsIdling must therefore look at the transition as well as the tag.
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsTag("Idle"));
  EXPECT_FALSE(handler->IsIdling());
  EXPECT_FALSE(KW::AnimatorExtention::IsIdling(anim, 0));
  // The blend is cut off halfway, yet an inactive object counts as idling, as does a null
  // animator. Code that waits for idling is thus not held up by an object that has been switched
  // off.
  go->SetActive(false);
  EXPECT_TRUE(handler->IsIdling());
  EXPECT_TRUE(KW::AnimatorExtention::IsIdling(anim, 0));
  EXPECT_TRUE(KW::AnimatorExtention::IsIdling(nullptr, 0));
}

TEST_F(AnimationHelpersTest, HandlerSettersActOnlyOnAnActiveStateMachine) {
  auto* go = CreateGameObject("a");
  auto* anim = go->AddComponent<Animator>(TwoStates());
  auto* handler = go->AddComponent<KW::AnimationEventHandler>();
  handler->SetInt("Level", 3);
  EXPECT_EQ(anim->GetInteger("Level"), 3);
  // From here both setters, by name and by hash, must leave the parameters alone: "Go" stays unset
  // and Level keeps the 3 written while the object was active.
  go->SetActive(false);
  handler->SetTrigger("Go");
  handler->SetInt(Animator::StringToHash("Level"), 5);
  EXPECT_FALSE(anim->IsParameterSet("Go"));
  EXPECT_EQ(anim->GetInteger("Level"), 3);
}

TEST_F(AnimationHelpersTest, ClipEventsReachTheHandlersListeners) {
  auto clip = std::make_shared<AnimationClip>();
  clip->length = 1.f;
  clip->events = {{0.1f, "OnStart", "in", 0, 0}, {0.2f, "OnEvent", "hit", 0, 0}, {0.3f, "OnEnd", "out", 0, 0}};
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Play", clip);
  auto* go = CreateGameObject("e");
  auto* handler = go->AddComponent<KW::AnimationEventHandler>();
  go->AddComponent<Animator>(c);
  std::vector<std::string> got;
  handler->onStart += [&](const std::string& s) { got.push_back("start " + s); };
  // Adding a listener returns an id, and that id is what removes it again below.
  const auto id = handler->onEvent += [&](const std::string& s) { got.push_back("event " + s); };
  handler->onEnd += [&](const std::string& s) { got.push_back("end " + s); };
  // 12 frames run 0.4 s, past the last event at 0.3 s but short of the clip's 1 s length, so each
  // event is raised once.
  Frames(12);
  EXPECT_EQ(got, (std::vector<std::string>{"start in", "event hit", "end out"}));
  handler->onEvent -= id;
  handler->OnEvent("direct");  // the constructor's empty handler is still there
  EXPECT_EQ(handler->onEvent.Count(), 1);
}

TEST_F(AnimationHelpersTest, EnterBehavioursSwitchTheirObjectAsConfigured) {
  struct Case {
    bool activeFalse, enableFalse;
  };
  for (const Case k : {Case{true, true}, Case{false, false}, Case{true, false}}) {
    auto c = std::make_shared<AnimatorController>();
    auto& s = c->AddState("Off");
    // The state stores a factory that makes a behaviour when called, not a finished behaviour. It
    // captures k by value, so it does not depend on the loop variable still being there.
    s.behaviours.push_back([k] {
      auto b = std::make_unique<KW::InactiveOnEnter>();
      b->SetActiveFalse = k.activeFalse;
      b->SetEnableFalse = k.enableFalse;
      return b;
    });
    auto* go = CreateGameObject("i");
    auto* anim = go->AddComponent<Animator>(c);
    Frames(1);
    EXPECT_EQ(go->activeSelf(), !k.activeFalse);
    // The two switches are independent: with {true, false} the object goes inactive while its
    // animator component stays enabled.
    EXPECT_EQ(anim->enabled(), !k.enableFalse);
  }

  auto c = std::make_shared<AnimatorController>();
  c->AddState("Idle");
  c->AddState("Stop").AddBehaviour<KW::DisableOnEnter>();
  c->AddState("Die").AddBehaviour<KW::smb::KillMe>();
  auto* go = CreateGameObject("k");
  // The Ref can be tested after the object is destroyed, which the plain pointer go cannot; the
  // last check relies on that.
  Ref<GameObject> ref(go);
  auto* anim = go->AddComponent<Animator>(c);
  anim->Play("Stop");
  Frames(1);
  EXPECT_FALSE(anim->enabled());
  // Entering Stop has switched the animator off, so it is turned on again before Die is played.
  anim->SetEnabled(true);
  anim->Play("Die");
  Frames(1);
  EXPECT_FALSE(ref);
}

TEST_F(AnimationHelpersTest, ControllersFromJsonUseTheRegisteredBehaviours) {
  // Registration comes before parsing because the JSON names its behaviour by a type string, which
  // has to be known by then.
  KW::RegisterAnimationHelpers();
  AnimatorController c;
  std::string error;
  ASSERT_TRUE(AnimatorController::FromJson(
      nlohmann::json::parse(
          R"({"layers":[{"states":[{"name":"Off","behaviours":[{"type":"InactiveOnEnter","SetEnableFalse":false}]}]}]})"),
      c, error))
      << error;
  auto* go = CreateGameObject("j");
  auto* anim = go->AddComponent<Animator>(std::make_shared<AnimatorController>(std::move(c)));
  Frames(1);
  // The JSON leaves out SetActiveFalse, so the object going inactive shows that the field is true
  // by default; SetEnableFalse was given as false, so the animator stays on.
  EXPECT_FALSE(go->activeSelf());
  EXPECT_TRUE(anim->enabled());
}

TEST_F(AnimationHelpersTest, ClipsDriveLerpAnimation) {
  KW::RegisterAnimationHelpers();
  auto clip = std::make_shared<AnimationClip>();
  clip->curves.push_back({"", "LerpAnimation.lerp_t", AnimationCurve::Linear(0, 0, 1, 1)});
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Run", clip);
  auto* go = CreateGameObject("l");
  auto* lerp = go->AddComponent<KW::LerpAnimation>();
  go->AddComponent<Animator>(c);
  // 15 frames are 0.5 s, and the linear curve from (0, 0) to (1, 1) gives 0.5 there.
  Frames(15);
  EXPECT_NEAR(lerp->lerp_t, 0.5f, 1e-4f);
}

TEST_F(AnimationHelpersTest, ActiveInactiveHandlerFollowsItsEnabledState) {
  auto* a = CreateGameObject("a");
  auto* b = CreateGameObject("b");
  b->SetActive(false);
  auto* h = CreateGameObject("h")->AddComponent<KW::ActiveInactiveHandler>();
  // Switched off before the arrays are filled, so that the later SetEnabled(true) is a real change
  // and finds them in place.
  h->SetEnabled(false);
  h->activeArray = {Ref<GameObject>(b)};
  h->inactiveArray = {Ref<GameObject>(a)};
  h->activeArrayWhenDisabled = {Ref<GameObject>(a)};
  // The empty Ref checks that a missing entry is passed over and does not stop the others from
  // being switched.
  h->inactiveArrayWhenDisabled = {Ref<GameObject>(b), Ref<GameObject>()};
  h->SetEnabled(true);
  EXPECT_TRUE(b->activeSelf());
  EXPECT_FALSE(a->activeSelf());
  h->SetEnabled(false);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  // activeArray held b until now; after the swap it starts with a.
  h->SwawpActive();
  EXPECT_EQ(h->activeArray.front().get(), a);
}

TEST_F(AnimationHelpersTest, LifecycleAndTimelineRelaysRaiseTheirEvents) {
  std::vector<std::string> got;
  auto* go = CreateGameObject("relay");
  auto* relay = go->AddComponent<KW::Timeline_CallMethod>();
  relay->onTimelineStart += [&] { got.push_back("start"); };
  relay->onTimelineStop += [&] { got.push_back("stop"); };
  auto* director = CreateGameObject("director")->AddComponent<PlayableDirector>();
  // The clip covers 0 to 0.2 s and the 12 frames run 0.4 s, so its start and its end are both
  // passed, once each.
  director->AddControlClip(0, 0.2, *go);
  Frames(12);
  EXPECT_EQ(got, (std::vector<std::string>{"start", "stop"}));

  struct Ticker : KW::EventHandlerComponent {};
  int ticks = 0;
  auto* t = CreateGameObject("t")->AddComponent<Ticker>();
  t->onTick += [&] { ++ticks; };
  Frames(3);
  EXPECT_EQ(ticks, 3);
}

TEST_F(AnimationHelpersTest, ColourCurveEndsOnlyAfterItsDuration) {
  KW::AnimationCurveSO_Color so;
  std::string error;
  ASSERT_TRUE(so.Deserialize(nlohmann::json::parse(R"({"animationCurve":[[0,1],[1,0]],"color":"#ff0000"})"), error));
  KW::AnimationCurveColor_Creation run(&so);
  run.UpdateLapse(1.f);
  // The end test is strict: at exactly 1 s, the last key's time, the run is not over, so the final
  // value is still shown. There the curve gives 0, which becomes the colour's alpha.
  EXPECT_FALSE(run.IsEnd());
  EXPECT_EQ(run.GetColor(), Color(1, 0, 0, 0));
  run.UpdateLapse(0.001f);
  EXPECT_TRUE(run.IsEnd());
  // The duration is the time of the last key, here 2.5, and -1 when the curve has no keys.
  so.animationCurve = AnimationCurve({{0, 0, 0, 0}, {2.5f, 1, 0, 0}});
  so.CalcDuration();
  EXPECT_FLOAT_EQ(so.duration, 2.5f);
  so.animationCurve = AnimationCurve();
  so.CalcDuration();
  EXPECT_FLOAT_EQ(so.duration, -1.f);
  EXPECT_FALSE(so.Deserialize(nlohmann::json::parse(R"({"color":"red-ish"})"), error));
}

struct Gem;
struct GemSource : KW::CreationSource {};
// Passing Gem to its own base gives this type its own static list and source. The int and the two
// Empty arguments are the return types of X, Y and Z.
struct Gem : KW::Creation<Gem, GemSource, int, KW::Empty, KW::Empty> {
  int value = 0;
  int X() const override { return value; }
  KW::Empty Y() const override { return {}; }
  KW::Empty Z() const override { return {}; }
};

TEST_F(AnimationHelpersTest, CreationTextsAndRegistry) {
  GemSource source;
  source.pKey = 12;
  source.TranslateTexts("skin");  // no table holds these terms: the terms come back as they are
  // The key is padded to five digits, so 12 becomes 00012.
  EXPECT_EQ(source.title(), "skin/00012/name");
  EXPECT_EQ(source.desc(), "skin/00012/desc");

  Gem a, b;
  Gem::SetOwnerSource(&source);
  a.OnAdd();
  b.OnAdd();
  EXPECT_EQ(Gem::Count(), 2);
  // Ins gives the Gem added last.
  EXPECT_EQ(Gem::Ins(), &b);
  EXPECT_TRUE(Gem::IsActive());
  b.OnRemove();
  EXPECT_EQ(a.ListCount(), 1);
  EXPECT_EQ(a.ListForEditor().size(), 1u);
  // a was not removed first; this call drops it together with the source, so the static registry
  // keeps no pointer to these locals.
  a.OnManagerDestroy();
  EXPECT_EQ(Gem::Count(), 0);
  EXPECT_EQ(Gem::source(), nullptr);
}

TEST_F(AnimationHelpersTest, FrameRateOverlayAt60ShowsSixtyAndTheScale) {
  Application::SetTargetFrameRate(60);
  auto* fps = CreateGameObject("fps")->AddComponent<KW::FPSCounter>();
  EXPECT_EQ(fps->screenLongSide, 960);
  EXPECT_EQ(fps->boxRect, (RectF{1, 1, 270, 16}));
  EXPECT_EQ(fps->style.fontSize, 26);
  Frames(70);  // the first half-second span also counts the frame it started in; read the second
  // rfind with position 0 matches only at the start, so this compares the beginning of the text
  // and leaves the rest open.
  EXPECT_EQ(fps->Text().rfind(" 60.0/60 | x1.0 | 16.7 ms | 16.7 ms", 0), 0u) << fps->Text();

  auto* corner = CreateGameObject("fps2")->AddComponent<KW::FPSCounter>();
  corner->anchor = KW::FPSCounter::Anchor::BOTTOM_RIGHT;
  // The box was already placed for the default anchor when the component was added, so Awake is
  // run again for the new one. With a 540 by 960 screen and a margin of 1, x is 540 - 270 - 1 =
  // 269 and y is 960 - 16 - 1 = 943.
  corner->Awake();
  EXPECT_EQ(corner->boxRect, (RectF{269, 943, 270, 16}));
}

}  // namespace
