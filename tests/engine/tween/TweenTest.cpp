/*
 * Exercises single tweens on live objects, plus the path and shake generators they draw on. A
 * factory call returns a tween that is already scheduled, setters adjust it before the first
 * frame, and Frames then advances it in steps of a thirtieth of a second until it completes and is
 * killed. Tests read back transforms, colours and callback records. Time scale, the random
 * generator and the list of active tweens are global engine state, so tests set the scale or seed
 * they depend on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

using engine::Ease;
using engine::Tweens;

namespace {

class TweenTest : public testing_support::EngineTest {
 protected:
  engine::GameObject* Make(const std::string& name = "t") { return engine::CreateGameObject(name); }
};

TEST_F(TweenTest, RelativeMoveEasesOutQuadByDefaultAndEndsOnOffset) {
  auto* go = Make();
  go->transform().SetLocalPosition({0, 1, 0});
  auto t = Tweens::LocalMoveY(go->transform(), 2.f, 1.f);
  t->SetRelative();
  Frames(15);  // half the duration: out-quad gives 0.75
  // That is 2.5. No ease was set, so this also pins the default; a linear tween would stand at 2.
  EXPECT_NEAR(go->transform().localPosition().y, 1.f + 2.f * 0.75f, 1e-4f);
  Frames(15);
  EXPECT_FLOAT_EQ(go->transform().localPosition().y, 3.f);
  EXPECT_FALSE(t->IsActive());  // killed after completing
}

TEST_F(TweenTest, RealTimeTweenRunsAtTimeScaleZeroWhileScaledOneStands) {
  auto* a = Make("scaled");
  auto* b = Make("real");
  Tweens::MoveX(a->transform(), 1.f, 0.5f)->SetEase(Ease::Linear);
  Tweens::MoveX(b->transform(), 1.f, 0.5f)->SetEase(Ease::Linear).SetUpdate(true);
  engine::Time::SetTimeScale(0.f);
  // 0.67 s of real time is enough for either 0.5 s tween, so the clock alone explains the
  // difference.
  Frames(20);
  EXPECT_FLOAT_EQ(a->transform().position().x, 0.f);
  EXPECT_FLOAT_EQ(b->transform().position().x, 1.f);
  engine::Time::SetTimeScale(1.f);
  // Exactly 0.5 s: the scaled tween needs its full duration, then lands on its end.
  Frames(15);
  EXPECT_FLOAT_EQ(a->transform().position().x, 1.f);
}

TEST_F(TweenTest, KillWithoutCompletingStopsWhereItIsAndSkipsTheCompletion) {
  auto* go = Make();
  std::vector<std::string> calls;
  auto t = Tweens::MoveX(go->transform(), 3.f, 1.f);
  t->SetEase(Ease::Linear).OnComplete([&] { calls.push_back("complete"); }).OnKill([&] { calls.push_back("kill"); });
  Frames(15);
  t->Kill();
  const float x = go->transform().position().x;
  // Half of a linear move to 3. The next 30 frames would finish the move if the tween were still
  // alive.
  EXPECT_NEAR(x, 1.5f, 1e-4f);
  Frames(30);
  EXPECT_FLOAT_EQ(go->transform().position().x, x);
  EXPECT_EQ(calls, (std::vector<std::string>{"kill"}));
}

TEST_F(TweenTest, KillWithCompletingAppliesTheEndThenCompletesThenKills) {
  auto* go = Make();
  std::vector<std::string> calls;
  auto t = Tweens::Scale(go->transform(), 2.f, 1.f);
  t->OnComplete([&] { calls.push_back("complete"); }).OnKill([&] { calls.push_back("kill"); });
  Frames(3);
  // The result counts the tweens killed. With true, each first writes its end value, so the scale
  // is exactly 2 after only three frames.
  EXPECT_EQ(Tweens::Kill(&go->transform(), true), 1);
  EXPECT_EQ(go->transform().localScale(), glm::vec3(2.f));
  EXPECT_EQ(calls, (std::vector<std::string>{"complete", "kill"}));
  // The tween leaves the active count at once, without waiting for another frame.
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, KillingATargetLeavesOtherTargetsRunning) {
  auto* a = Make("a");
  auto* b = Make("b");
  Tweens::MoveX(a->transform(), 1.f, 1.f);
  Tweens::Scale(a->transform(), 2.f, 1.f);
  auto other = Tweens::MoveX(b->transform(), 1.f, 1.f);
  // Tweens are found by the address of the transform they drive, whatever property they change, so
  // both the move and the scale count.
  EXPECT_EQ(Tweens::Kill(&a->transform()), 2);
  EXPECT_FALSE(Tweens::IsTweening(&a->transform()));
  EXPECT_TRUE(other->IsActive());
}

TEST_F(TweenTest, DestroyedTargetStopsItsTweenQuietly) {
  auto* go = Make();
  bool killed = false;
  auto t = Tweens::ShakePosition(go->transform(), 1.f, 0.5f);
  t->OnKill([&] { killed = true; });
  Frames(2);
  engine::Destroy(go);
  // Five frames are 0.17 s of a 1 s shake, so the tween can only have ended because its target
  // went away. Its kill action still runs.
  Frames(3);
  EXPECT_FALSE(t->IsActive());
  EXPECT_TRUE(killed);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Exception), 0u);
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndOnlyItsTweenDies) {
  auto* go = Make();
  // The exception is caught inside the tween update and its message logged, so it neither reaches
  // Frames nor holds up the other tween.
  auto bad = Tweens::DelayedCall(0.f, [] { throw std::runtime_error("boom"); });
  auto good = Tweens::MoveX(go->transform(), 1.f, 0.2f);
  Frames(10);
  EXPECT_FALSE(bad->IsActive());
  EXPECT_TRUE(engine::Log::Contains("boom"));
  EXPECT_FLOAT_EQ(go->transform().position().x, 1.f);
}

TEST_F(TweenTest, DelayedCallsWaitTheirOwnKindOfTimeAndNeverRunInsideTheCaller) {
  int scaled = 0, real = 0, zero = 0;
  Tweens::DelayedCall(0.5f, [&] { ++scaled; });
  Tweens::DelayedCall(
      0.5f, [&] { ++real; }, engine::UpdateType::Unscaled);
  Tweens::DelayedCall(
      0.f, [&] { ++zero; }, engine::UpdateType::Unscaled);
  // A zero delay still waits for the next frame, so callers can finish their own work before the
  // callback runs.
  EXPECT_EQ(zero, 0);
  engine::Time::SetTimeScale(0.f);
  Frames(1);
  EXPECT_EQ(zero, 1);
  // 21 frames, or 0.7 s, pass the 0.5 s delay in real time, while the scaled call has not counted
  // any of it.
  Frames(20);
  EXPECT_EQ(real, 1);
  EXPECT_EQ(scaled, 0);
  engine::Time::SetTimeScale(1.f);
  Frames(20);
  EXPECT_EQ(scaled, 1);
  EXPECT_EQ(zero, 1);
}

TEST_F(TweenTest, DelayPostponesTheStartAndTheReadingOfTheStartValue) {
  auto* go = Make();
  bool started = false;
  auto t = Tweens::LocalMoveX(go->transform(), 1.f, 0.5f);
  t->SetRelative().SetDelay(0.5f).SetEase(Ease::Linear).OnStart([&] { started = true; });
  // 0.33 s, still inside the 0.5 s delay.
  Frames(10);
  EXPECT_FALSE(started);
  go->transform().SetLocalPosition({5, 0, 0});  // the start is read when the delay ends
  Frames(30);
  EXPECT_TRUE(started);
  // 5 plus the relative 1. A start read when the tween was created would give 1.
  EXPECT_FLOAT_EQ(go->transform().localPosition().x, 6.f);
}

TEST_F(TweenTest, YoyoLoopsComeBackAndEndlessLoopsKeepGoing) {
  auto* a = Make("yoyo");
  auto* b = Make("endless");
  int steps = 0;
  auto yoyo = Tweens::MoveX(a->transform(), 1.f, 0.5f);
  yoyo->SetLoops(2, engine::LoopType::Yoyo).OnStepComplete([&] { ++steps; });
  auto endless = Tweens::MoveX(b->transform(), 1.f, 0.2f);
  endless->SetLoops(-1);
  // 0.5 s, the turning point of the yoyo, where the first leg has reached its end exactly.
  Frames(15);
  EXPECT_FLOAT_EQ(a->transform().position().x, 1.f);
  Frames(20);
  EXPECT_FLOAT_EQ(a->transform().position().x, 0.f);
  // Each leg counts as a step, there and back.
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(yoyo->IsActive());
  EXPECT_TRUE(endless->IsPlaying());
  // 35 frames are 1.17 s, which holds five full loops of 0.2 s.
  EXPECT_GE(endless->CompletedLoops(), 5);
  endless->Kill(true);  // an endless loop cannot complete: it just dies
  EXPECT_FALSE(endless->IsActive());
}

TEST_F(TweenTest, CurveEaseFollowsTheCurveOverItsOwnTimeSpan) {
  auto* go = Make();
  // Linear from 0 to 1 over 0..2 seconds of curve time, whatever the tween's duration.
  auto t = Tweens::MoveX(go->transform(), 10.f, 1.f);
  t->SetEase(engine::AnimationCurve::Linear(0, 0, 2, 1));
  Frames(6);  // 0.2 of the duration
  // A fifth of the duration maps to curve time 0.4 of 2, where the curve gives 0.2 and x is 2.
  // Feeding the fraction straight in as curve time would give 1.
  EXPECT_NEAR(go->transform().position().x, 2.f, 1e-4f);
}

TEST_F(TweenTest, RotationTakesTheShortestWay) {
  auto* go = Make();
  go->transform().SetEulerAngles({0, 0, 350});
  Tweens::Rotate(go->transform(), {0, 0, 10}, 1.f)->SetEase(Ease::Linear);
  Frames(15);
  // Halfway through the 20 degree turn the angle is 0, which rounding may report as slightly under
  // 360, so both sides of the wrap are accepted.
  const float z = go->transform().eulerAngles().z;
  EXPECT_TRUE(z < 1e-2f || z > 360.f - 1e-2f) << z;  // through 0, not through 180
  Frames(15);
  EXPECT_NEAR(go->transform().eulerAngles().z, 10.f, 1e-3f);
}

TEST_F(TweenTest, ColourAndGenericValueTweensReachTheirEnds) {
  auto* go = Make();
  auto* sr = go->AddComponent<engine::SpriteRenderer>();
  auto material = std::make_shared<engine::Material>("tween-test");
  float value = 2.f;
  Tweens::Color(*sr, engine::Color::Red(), 0.3f);
  Tweens::Fade(material, 0.f, 0.3f);
  // The getter supplies the start value and the setter receives each new one. Both capture the
  // local by reference, so it has to outlive the tween.
  Tweens::To([&] { return value; }, [&](float v) { value = v; }, 5.f, 0.3f);
  Frames(10);
  EXPECT_EQ(sr->color, engine::Color::Red());
  EXPECT_FLOAT_EQ(material->color.a, 0.f);
  EXPECT_FLOAT_EQ(value, 5.f);
}

TEST(CatmullRomPathTest, PassesThroughEveryPoint) {
  const std::vector<glm::vec3> pts{{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, 0, 0}};
  const engine::CatmullRomPath path(pts, 10);
  // Whole parameter values fall on the control points: 2 gives the third point.
  for (int i = 0; i < 4; ++i) EXPECT_LT(glm::distance(path.PointAtParameter(float(i)), pts[size_t(i)]), 1e-6f);
  EXPECT_EQ(path.PointAtFraction(0.f), pts.front());
  EXPECT_EQ(path.PointAtFraction(1.f), pts.back());
  // First and last point lie 4 apart in a straight line, so a path through the two points off that
  // line must be longer.
  EXPECT_GT(path.length(), 4.f);
}

TEST_F(TweenTest, PathTweenStartsWhereTheObjectIsAndGoesThroughItsPoints) {
  auto* go = Make();
  go->transform().SetPosition({0, 0, 0});
  const glm::vec3 mid(1, 2, 0), end(2, 0, 0);
  auto t = Tweens::Path(go->transform(), {glm::vec3(0), mid, end}, 1.f, 10);
  // Paused, so that Goto alone moves the object. With a duration of 1, the time passed to Goto is
  // also the fraction of the tween.
  t->SetEase(Ease::Linear).Pause();
  float nearest = 1e9f;
  for (int i = 0; i <= 1000; ++i) {
    t->Goto(static_cast<float>(i) / 1000.f);
    nearest = std::min(nearest, glm::distance(go->transform().position(), mid));
  }
  // The two chords measure 4.47 together, so a thousand steps average a little over 0.0045 each.
  // The nearest sample can therefore miss the point slightly.
  EXPECT_LT(nearest, 5e-3f);
  EXPECT_LT(glm::distance(go->transform().position(), end), 1e-6f);
}

TEST_F(TweenTest, ShakeFadesOutAndEndsExactlyAtItsStart) {
  auto* go = Make();
  const glm::vec3 start(1.5f, -2.f, 0.25f);
  go->transform().SetLocalPosition(start);
  engine::Random::InitState(7);
  const auto offsets = engine::MakeShakeOffsets({1.f, {0.5f, 0.5f, 0.f}, 10, 90.f, false, true});
  ASSERT_EQ(offsets.size(), 10u);
  // Lengths may shrink or stay equal but not grow, with a small allowance for rounding.
  for (size_t i = 1; i < offsets.size(); ++i) EXPECT_LE(glm::length(offsets[i]), glm::length(offsets[i - 1]) + 1e-6f);
  // An exact zero at the end is what lets the object return to its start without drift.
  EXPECT_EQ(offsets.back(), glm::vec3(0.f));

  auto t = Tweens::ShakePosition(go->transform(), 1.f, 0.5f);
  bool moved = false;
  // Latches once the object has clearly left its start. Without it, a shake that did nothing would
  // pass the final comparison.
  t->OnUpdate([&] { moved = moved || glm::distance(go->transform().localPosition(), start) > 0.05f; });
  Frames(31);
  EXPECT_TRUE(moved);
  EXPECT_EQ(go->transform().localPosition(), start);
}

TEST_F(TweenTest, ShakeDirectionsRepeatWithTheSameSeed) {
  const engine::ShakeSettings s{0.5f, {1.f, 1.f, 0.f}, 10, 90.f, false, false};
  engine::Random::InitState(42);
  const auto a = engine::MakeShakeOffsets(s);
  // Offsets are drawn from the shared generator, so it must be seeded again right before the
  // second call.
  engine::Random::InitState(42);
  const auto b = engine::MakeShakeOffsets(s);
  EXPECT_EQ(a, b);
  // Snapped shakes only ever show whole numbers.
  auto* go = Make();
  engine::ShakeSettings snapped{1.f, {3.f, 3.f, 0.f}, 10, 90.f, true, true};
  Tweens::ShakePosition(go->transform(), snapped);
  // Ten of the shake's thirty frames, so the checks fall while it is running. Whole offsets show
  // as whole positions because the object starts at the origin.
  for (int i = 0; i < 10; ++i) {
    Frames(1);
    const glm::vec3 p = go->transform().localPosition();
    EXPECT_EQ(p, glm::round(p));
  }
}

}  // namespace
