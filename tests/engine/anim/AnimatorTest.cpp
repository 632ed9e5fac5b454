/*
 * Exercises the animation state machine and the timeline director by building small controllers,
 * clips and timelines in code, stepping the engine with Frames(), then checking the state,
 * transforms, log or callbacks that result. A frame here is 1/30 s, so the frame counts are chosen
 * to land on either side of the times set in the clips and transitions. Animator tests share a
 * button-like controller whose behaviours append to one log, which makes the order of enter and
 * exit calls checkable. Director tests use the plain engine fixture and watch a component that
 * records the time it is given.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// The curve runs from 0 at time 0 to 1 at `length`, so with a length of 1 the object's x equals
// the clip time in seconds and can be checked directly.
AnimationClipPtr MoveXClip(const std::string& name, float length, bool loop = false) {
  auto c = std::make_shared<AnimationClip>();
  c->name = name;
  c->loop = loop;
  c->curves.push_back({"", "localPosition.x", AnimationCurve::Linear(0, 0, length, 1)});
  return c;
}

// Writes one line per callback, the state's name followed directly by the suffix, so a single
// vector comparison checks which callbacks ran and in what order.
struct Counter : StateMachineBehaviour {
  explicit Counter(std::vector<std::string>* lines, std::string suffix) : log(lines), name(std::move(suffix)) {}
  void OnStateEnter(Animator&, const AnimatorStateInfo& s, int) override { log->push_back("enter " + s.name + name); }
  void OnStateExit(Animator&, const AnimatorStateInfo& s, int) override { log->push_back("exit " + s.name + name); }
  // Borrowed, not owned: the vector must outlive every animator that can still call this
  // behaviour.
  std::vector<std::string>* log;
  std::string name;
};

// Destroys the animator's own object from inside its callback, while the animator is still in the
// middle of its step.
struct DestroyOnEnter : StateMachineBehaviour {
  void OnStateEnter(Animator& a, const AnimatorStateInfo&, int) override { Destroy(&a.gameObject()); }
};

class Receiver : public Component, public AnimationEventReceiver {
 public:
  std::vector<std::string> got;
  // The return value says whether the event was handled. Returning false for other function names
  // is what lets an event end up unhandled and be warned about.
  bool OnAnimationEvent(const AnimationEvent& e) override {
    if (e.functionName != "OnEvent") return false;
    got.push_back(e.stringParameter);
    return true;
  }
};

class AnimatorTest : public testing_support::EngineTest {
 protected:
  // Hide goes to Idle on Enter, and Idle to Out on Exit. Hide is added first and nothing else
  // names a default, so animators start there. Out has no way onward, so a test that reaches it
  // stays there.
  std::shared_ptr<AnimatorController> ButtonLike() {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Enter", AnimatorParameterType::Trigger);
    c->AddParameter("Exit", AnimatorParameterType::Trigger);
    c->AddParameter("Speed", AnimatorParameterType::Float, 1.f);
    c->AddState("Hide").AddBehaviour<Counter>(&log, std::string());
    // The chain ends on the state itself, so the last assignment makes the Speed parameter
    // multiply Idle's playback speed. Its default of 1 leaves the clip at normal speed.
    c->AddState("Idle", MoveXClip("move", 1.f), "Idle").AddBehaviour<Counter>(&log, std::string()).speedParameter =
        "Speed";
    c->AddState("Out").AddBehaviour<Counter>(&log, std::string());
    // Only this transition is given a blend time. 0.2 s is six frames, long enough for a test to
    // look at the animator while it is between two states.
    c->AddTransition("Hide", "Idle", {{ConditionMode::If, "Enter", 0}}).duration = 0.2f;
    c->AddTransition("Idle", "Out", {{ConditionMode::If, "Exit", 0}});
    return c;
  }
  std::vector<std::string> log;
};

TEST_F(AnimatorTest, FollowsTriggersAndRunsEnterBehaviours) {
  auto* go = CreateGameObject("Button");
  auto* anim = go->AddComponent<Animator>(ButtonLike());
  Frames(1);
  // The default state is entered during the first frame, and its enter callback runs like that of
  // any later state.
  EXPECT_EQ(log, (std::vector<std::string>{"enter Hide"}));
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Hide"));

  anim->SetTrigger("Exit");  // no transition out of Hide takes it: it stays set
  anim->SetTrigger("Enter");
  Frames(1);
  EXPECT_TRUE(anim->IsInTransition(0));
  EXPECT_TRUE(anim->GetNextAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_EQ(anim->GetNextAnimatorClipInfo(0).size(), 1u);
  EXPECT_FALSE(anim->IsParameterSet("Enter"));  // consumed
  EXPECT_TRUE(anim->IsParameterSet("Exit"));
  // The next state is entered when the blend starts, while Hide is left only when it ends, so
  // there is no "exit Hide" yet.
  EXPECT_EQ(log, (std::vector<std::string>{"enter Hide", "enter Idle"}));

  Frames(6);  // past the 0.2 s blend: in Idle, where the waiting Exit trigger fires at once
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Out"));
  // The move to Out has no blend time set here, so it finishes within the frame that starts it.
  EXPECT_FALSE(anim->IsInTransition(0));
  EXPECT_EQ(log, (std::vector<std::string>{"enter Hide", "enter Idle", "exit Hide", "exit Idle", "enter Out"}));
}

TEST_F(AnimatorTest, ClipsMoveTheObjectAtTheStateSpeedTimesItsMultiplier) {
  auto* go = CreateGameObject("Button");
  auto* anim = go->AddComponent<Animator>(ButtonLike());
  anim->Play("Idle");
  anim->SetFloat("Speed", 2.f);
  Frames(6);  // 0.2 s at double speed
  // 0.2 s at speed 2 is 0.4 s of clip time, and the curve gives x = 0.4 there. The clip is 1 s
  // long, so the normalized time is 0.4 as well.
  EXPECT_NEAR(go->transform().localPosition().x, 0.4f, 1e-4f);
  EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.4f, 1e-4f);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsTag("Idle"));
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersWarnAndChangeNothing) {
  auto* anim = CreateGameObject("a")->AddComponent<Animator>(ButtonLike());
  anim->SetTrigger("Nope");
  // Speed is a Float, so an integer write is refused rather than converted. That makes the second
  // of the two warnings, and the value stays at its default of 1.
  anim->SetInteger("Speed", 3);
  EXPECT_EQ(Log::Count(LogLevel::Warning), 2u);
  EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 1.f);
  EXPECT_FALSE(anim->HasParameter("Nope"));
}

TEST_F(AnimatorTest, EventsReachReceiversAndUnhandledOnesWarn) {
  auto clip = std::make_shared<AnimationClip>();
  // With no curves to take a length from, the clip is given one. The events below must lie within
  // it to be reached.
  clip->length = 0.5f;
  clip->loop = true;
  // The first two events are taken by Receiver. It turns down "Other", and with no other receiver
  // on the object that one must show up as a warning.
  clip->events = {{0.f, "OnEvent", "start", 0, 0}, {0.25f, "OnEvent", "mid", 0, 0}, {0.3f, "Other", "", 0, 0}};
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Loop", clip).AddEvent(0.1f, "OnEvent", "state");
  auto* go = CreateGameObject("e");
  auto* rx = go->AddComponent<Receiver>();
  go->AddComponent<Animator>(c);
  Frames(15);  // 0.5 s: one whole loop, and the loop's next start
  // "start" appears twice because the event at time 0 fires again when the loop wraps at 0.5 s,
  // the fifteenth frame.
  EXPECT_EQ(rx->got, (std::vector<std::string>{"start", "state", "mid", "start"}));
  EXPECT_TRUE(Log::Contains("animation event 'Other'"));
}

TEST_F(AnimatorTest, OverrideControllerSwapsAStateClip) {
  auto base = std::make_shared<AnimatorController>();
  auto original = MoveXClip("walk", 1.f);
  base->AddState("Walk", original);
  // The override wraps the base controller and swaps clips by the name of the original clip, not
  // by the name of the state: "walk" is found although the state is called "Walk".
  auto over = std::make_shared<AnimatorOverrideController>(std::make_shared<PlainController>(base));
  auto replacement = std::make_shared<AnimationClip>();
  replacement->curves.push_back({"", "localScale.y", AnimationCurve::Constant(0, 1, 3)});
  EXPECT_TRUE(over->Set("walk", replacement));
  // No clip of the base is called "run", so there is nothing to replace and Set reports it.
  EXPECT_FALSE(over->Set("run", replacement));
  auto* go = CreateGameObject("o");
  auto* anim = go->AddComponent<Animator>();
  anim->SetRuntimeController(over);
  Frames(3);
  EXPECT_FLOAT_EQ(go->transform().localScale().y, 3.f);
  // The original clip would have moved x to about 0.1 by now, so a zero shows that it is not
  // played beside its replacement.
  EXPECT_FLOAT_EQ(go->transform().localPosition().x, 0.f);
  EXPECT_EQ(anim->GetCurrentAnimatorClipInfo(0).front().clip, AnimationClipPtr(replacement));
}

TEST_F(AnimatorTest, ReEnablingStartsAgainFromTheDefaultState) {
  auto* go = CreateGameObject("r");
  auto* anim = go->AddComponent<Animator>(ButtonLike());
  // Moves away from the default state first. Otherwise finding Hide at the end would prove nothing
  // about the restart.
  anim->Play("Out");
  Frames(1);
  go->SetActive(false);
  go->SetActive(true);
  Frames(1);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Hide"));
}

TEST_F(AnimatorTest, BehaviourDestroyingItsObjectStopsTheStepSafely) {
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Die").AddBehaviour<DestroyOnEnter>();
  auto* go = CreateGameObject("d");
  // A Ref turns empty once its object is destroyed, so the check below never has to touch the raw
  // pointer.
  Ref<GameObject> ref(go);
  go->AddComponent<Animator>(c);
  Frames(2);
  EXPECT_FALSE(ref);
  EXPECT_EQ(Log::Count(LogLevel::Exception), 0u);
}

// A state with no transition to take looks again only when something it reads may have
// changed: each case waits idle first, then changes one thing the way a game would.
TEST_F(AnimatorTest, TransitionsFireOnTheFirstFrameTheirConditionHoldsAfterIdleFrames) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything and work only
    // on the animator passed in.
    void (*change)(Animator&);
    const char* expected;
  };
  const Case cases[] = {
      {"a bool", [](Animator& a) { a.SetBool("Flag", true); }, "A"},
      {"a float", [](Animator& a) { a.SetFloat("Level", 2.5f); }, "B"},
      {"an int", [](Animator& a) { a.SetInteger("Count", 3); }, "C"},
      {"a trigger", [](Animator& a) { a.SetTrigger("Go"); }, "D"},
      {"a trigger, reset",
       [](Animator& a) {
         // Set and reset before a frame runs: the any-state transition must not see a trigger that
         // is already withdrawn.
         a.SetTrigger("Go");
         a.ResetTrigger("Go");
       },
       "Rest"},
      {"the parameters' defaults",
       [](Animator& a) {
         // Rebind puts parameters back to their defaults, so Flag is false again before the next
         // frame and Rest is not left.
         a.SetBool("Flag", true);
         a.Rebind();
       },
       "Rest"},
  };
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("Flag", AnimatorParameterType::Bool);
  c->AddParameter("Level", AnimatorParameterType::Float);
  c->AddParameter("Count", AnimatorParameterType::Int);
  c->AddParameter("Go", AnimatorParameterType::Trigger);
  for (const char* state : {"Rest", "A", "B", "C", "D"}) c->AddState(state);
  c->AddTransition("Rest", "A", {{ConditionMode::If, "Flag", 0}});
  // Greater compares with the threshold 2, which the default level does not pass and the 2.5 set
  // by the case does.
  c->AddTransition("Rest", "B", {{ConditionMode::Greater, "Level", 2}});
  c->AddTransition("Rest", "C", {{ConditionMode::Equals, "Count", 3}});
  // An any-state transition can start from whatever state is current. This flag takes D itself
  // out, so D cannot restart itself.
  c->AddAnyStateTransition("D", {{ConditionMode::If, "Go", 0}}).canTransitionToSelf = false;
  for (const Case& k : cases) {
    // The cases share one controller, but parameter values belong to each animator. If they were
    // shared, the Flag set by the first case would pull the later ones into A.
    auto* anim = CreateGameObject(k.what)->AddComponent<Animator>(c);
    Frames(5);
    k.change(*anim);
    // A single frame is enough since these transitions have no blend time set: the target is
    // already the current state when the frame ends.
    Frames(1);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName(k.expected))
        << k.what << ": in " << anim->GetCurrentAnimatorStateInfo(0).name;
  }
}

TEST_F(AnimatorTest, ExitTimesAreWaitedForWhileNoParameterChanges) {
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("Flag", AnimatorParameterType::Bool);
  c->AddState("Rest");  // an empty state: 1 s
  c->AddState("Done");
  // Flag is false from the start, so the condition always holds and only the exit time keeps the
  // state in Rest.
  c->AddTransition("Rest", "Done", {{ConditionMode::IfNot, "Flag", 0}}).hasExitTime = true;
  // The exit time is a fraction of the state's length: 0.5 of 1 s is frame 15. Ten frames (0.33 s)
  // are too early and twenty (0.67 s) are past it. back() is the transition added just above, so
  // add no other in between.
  c->layers[0].transitions.back().exitTime = 0.5f;
  auto* anim = CreateGameObject("t")->AddComponent<Animator>(c);
  Frames(10);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Rest"));
  Frames(10);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Done"));
}

TEST_F(AnimatorTest, AClipHeldAtItsEndWritesItsPoseAgainOverOtherWrites) {
  auto clip = std::make_shared<AnimationClip>();
  clip->curves.push_back({"", "localScale.y", AnimationCurve::Linear(0, 1, 0.1f, 3)});
  clip->curves.push_back({"", "localPosition.x", AnimationCurve::Linear(0, 0, 0.1f, 2)});
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Grow", clip);
  auto* go = CreateGameObject("g");
  go->AddComponent<Animator>(c);
  Frames(10);  // long past the clip's end
  EXPECT_FLOAT_EQ(go->transform().localScale().y, 3.f);
  // The clip ended long ago and its value no longer changes, yet this outside write must be
  // overwritten by the next frame.
  go->transform().SetLocalScale({1, 1, 1});
  Frames(1);
  EXPECT_FLOAT_EQ(go->transform().localScale().y, 3.f);
  go->transform().SetLocalPosition({5, 5, 0});
  Frames(1);
  EXPECT_FLOAT_EQ(go->transform().localPosition().x, 2.f);
  // Only x has a curve. The animator writes that one component back to 2 and leaves y as the
  // outside write set it.
  EXPECT_FLOAT_EQ(go->transform().localPosition().y, 5.f);
}

TEST_F(AnimatorTest, ClipsDriveTransformSpriteAndRegisteredProperties) {
  AnimationProperties::RegisterFloat(
      "Probe.value", [](GameObject& go, float&) { return go.name() == "probe"; },
      [](GameObject& go, float v) {
        go.transform().SetLocalPosition({0, v, 0});
      });
  auto clip = std::make_shared<AnimationClip>();
  clip->curves.push_back({"", "localEulerAngles.z", AnimationCurve::Constant(0, 1, 30)});
  clip->curves.push_back({"", "localScale.y", AnimationCurve::Constant(0, 1, 2)});
  clip->curves.push_back({"", "sprite.color.g", AnimationCurve::Constant(0, 1, 0.25f)});
  clip->curves.push_back({"", "Probe.value", AnimationCurve::Constant(0, 1, 7)});
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Show", clip);
  auto* probe = CreateGameObject("probe");
  auto* sprite = probe->AddComponent<SpriteRenderer>();
  probe->AddComponent<Animator>(c);
  auto* bare = CreateGameObject("bare");  // no sprite, and not a probe: those two stay unset
  bare->AddComponent<Animator>(c);
  Frames(2);
  EXPECT_NEAR(probe->transform().localEulerAngles().z, 30.f, 1e-4f);
  EXPECT_FLOAT_EQ(probe->transform().localScale().y, 2.f);
  EXPECT_FLOAT_EQ(sprite->color.g, 0.25f);
  // A curve on one colour channel leaves the others alone, so red keeps its starting value.
  EXPECT_FLOAT_EQ(sprite->color.r, 1.f);
  EXPECT_FLOAT_EQ(probe->transform().localPosition().y, 7.f);
  EXPECT_FLOAT_EQ(bare->transform().localScale().y, 2.f);
  // The same curve moved "probe" to y = 7. Here the getter turned the object down, so y stays 0
  // while the scale curve still applies.
  EXPECT_FLOAT_EQ(bare->transform().localPosition().y, 0.f);
}

TEST_F(AnimatorTest, ClipAndControllerFilesReportTheirBadEntry) {
  AnimationClip clip;
  std::string error;
  const auto good =
      nlohmann::json::parse(R"({"curves":[{"path":"Eye","property":"sprite.color.a","keys":[[0,1],[1,0]]}],
      "discrete":[{"property":"active","keys":[[0,true],[0.5,false]]}],"events":[{"time":0.2,"function":"OnEvent"}]})");
  ASSERT_TRUE(AnimationClip::FromJson(good, clip, error)) << error;
  // The file states no length, so it comes from the last curve key at 1, which is later than the
  // discrete key at 0.5 and the event at 0.2.
  EXPECT_FLOAT_EQ(clip.Length(), 1.f);
  // Discrete values hold from their key until the next one, so 0.7 still reads the key at 0.5.
  // They are kept as text, hence "false" and not a bool.
  EXPECT_EQ(clip.discrete[0].ValueAt(0.7f), "false");
  EXPECT_FALSE(
      AnimationClip::FromJson(nlohmann::json::parse(R"({"curves":[{"property":"wobble","keys":[]}]})"), clip, error));
  // The message must name the list and index of the bad entry, so that an author can find it in a
  // large file.
  EXPECT_NE(error.find("curves[0]"), std::string::npos) << error;

  AnimatorController c;
  ASSERT_TRUE(AnimatorController::FromJson(nlohmann::json::parse(R"({"parameters":[{"name":"Go","type":"trigger"}],
      "layers":[{"default":"B","states":[{"name":"A"},{"name":"B","tag":"Idle"}],
                 "transitions":[{"from":"B","to":"A","conditions":[{"parameter":"Go"}]}]}]})"),
                                           c, error))
      << error;
  // The file names its default state, and loading turns the name into an index: B is the second
  // state, so 1.
  EXPECT_EQ(c.layers[0].defaultState, 1);
  // Z is not among the states, so the transition cannot be resolved and the whole load fails
  // instead of dropping that one entry.
  EXPECT_FALSE(AnimatorController::FromJson(nlohmann::json::parse(R"({"layers":[{"states":[{"name":"A"}],
      "transitions":[{"from":"A","to":"Z"}]}]})"),
                                            c, error));
  EXPECT_NE(error.find("transitions[0]"), std::string::npos) << error;
}

class TimeReceiver : public Component, public ITimeControl {
 public:
  std::vector<std::string> log;
  // Starts at -1, which no clip time here equals, so a time that was never set cannot pass for a
  // real 0.
  double last = -1;
  void SetTime(double t) override { last = t; }
  void OnControlTimeStart() override { log.push_back("start"); }
  void OnControlTimeStop() override { log.push_back("stop"); }
};

using DirectorTest = testing_support::EngineTest;

TEST_F(DirectorTest, PlaysItsClipsAndNotifiesStartAndStop) {
  auto* target = CreateGameObject("target");
  auto* rx = target->AddComponent<TimeReceiver>();
  auto* shown = CreateGameObject("shown");
  auto* director = CreateGameObject("director")->AddComponent<PlayableDirector>();
  std::vector<std::string> notes;
  int signals = 0;
  // The first two numbers of a clip are its start and end, not a duration. The timeline therefore
  // ends at 0.5 s, where the activation clip does.
  director->AddControlClip(0.1, 0.4, *target).AddActivationClip(0.2, 0.5, *shown).AddSignal(0.3, [&] { ++signals; });
  director->AddPlayedListener([&](PlayableDirector&) { notes.push_back("played"); });
  director->AddStoppedListener([&](PlayableDirector&) { notes.push_back("stopped"); });
  Frames(1);  // starts on its own
  EXPECT_EQ(notes, (std::vector<std::string>{"played"}));
  // An object with an activation clip is kept inactive outside it, and this one begins only at 0.2
  // s.
  EXPECT_FALSE(shown->activeSelf());
  Frames(8);  // 0.3 s
  EXPECT_EQ(rx->log, (std::vector<std::string>{"start"}));
  // The receiver gets time counted from the start of its own clip: nine frames are 0.3 s, less the
  // start at 0.1 s.
  EXPECT_NEAR(rx->last, 0.2, 1e-4);
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_EQ(signals, 1);
  Frames(10);  // past the end: stops, back to 0
  EXPECT_EQ(rx->log, (std::vector<std::string>{"start", "stop"}));
  EXPECT_EQ(notes, (std::vector<std::string>{"played", "stopped"}));
  EXPECT_EQ(director->state(), PlayState::Paused);
  EXPECT_EQ(director->time(), 0.0);
}

TEST_F(DirectorTest, HoldKeepsPlayingAtTheEnd) {
  auto* director = CreateGameObject("director")->AddComponent<PlayableDirector>();
  director->extrapolationMode = DirectorWrapMode::Hold;
  // The signal does nothing when called. It is there to give the timeline a length of 0.2 s.
  director->AddSignal(0.2, [] {});
  Frames(20);
  EXPECT_EQ(director->state(), PlayState::Playing);
  // Twenty frames are 0.67 s, far past the end. Hold pins the time at 0.2 and stays in Playing,
  // where the default mode would stop and go back to 0.
  EXPECT_DOUBLE_EQ(director->time(), 0.2);
}

}  // namespace
