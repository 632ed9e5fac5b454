/*
 * Checks helpers for delayed calls, object handling, transforms, text and folders. The delayed
 * calls run as routines on a host component, so those tests create a host, count calls in local
 * variables and step the engine with Frames at 30 frames per second. The other tests call a helper
 * and compare its result at once, with no frame in between. Expected values are picked so that a
 * clamp, a boundary or a fallback would show if it changed.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "src/util/EX_Transform.h"
#include "src/util/Util.h"
#include "src/util/UtilObject.h"
#include "tests/support/EngineFixture.h"

namespace {

using KW::Util;
using KW::UtilObject;
using ZEB::EX_Transform;

// An empty component, there to give the routines something to run on.
struct Host : engine::Component {};

class ObjectHelpersTest : public testing_support::EngineTest {
 protected:
  Host* MakeHost(const char* name = "host") { return engine::CreateGameObject(name)->AddComponent<Host>(); }
};

TEST_F(ObjectHelpersTest, DelayedCallsRunOnActiveHostsOnly) {
  Host* host = MakeHost();
  int calls = 0;
  // No delay means the action runs inside the call and there is no routine to return. An inactive
  // or null host also returns nothing, but there the action does not run.
  EXPECT_FALSE(UtilObject::DelayCall(host, 0.f, [&] { ++calls; }).has_value());
  EXPECT_EQ(calls, 1);  // at once
  EXPECT_TRUE(UtilObject::DelayCall(host, 0.1f, [&] { ++calls; }).has_value());
  // Two frames are 0.067 s, short of the 0.1 s delay, and four are 0.133 s, past it. Three would
  // land right on the limit, where rounding could decide.
  Frames(2);
  EXPECT_EQ(calls, 1);
  Frames(2);
  EXPECT_EQ(calls, 2);  // 0.1 s at 30 frames per second

  Host* idle = MakeHost("idle");
  idle->gameObject().SetActive(false);
  EXPECT_FALSE(UtilObject::DelayCall(idle, 0.f, [&] { ++calls; }).has_value());
  EXPECT_FALSE(UtilObject::DelayCall(nullptr, 1.f, [&] { ++calls; }).has_value());
  EXPECT_EQ(calls, 2);

  // Waits for two frames whatever their length: the first leaves the count alone and the second
  // runs the action.
  UtilObject::DelayCall_2F(host, [&] { ++calls; });
  Frames(1);
  EXPECT_EQ(calls, 2);
  Frames(1);
  EXPECT_EQ(calls, 3);

  UtilObject::DelayCall(host, 0.5f, [&] { ++calls; });
  host->gameObject().SetActive(false);  // stops the routine
  host->gameObject().SetActive(true);
  // One second, twice the delay, shows that the stopped routine does not resume when its host is
  // active again.
  Frames(30);
  EXPECT_EQ(calls, 3);
}

TEST_F(ObjectHelpersTest, WaitUntilPollsEachFrame) {
  Host* host = MakeHost();
  int ends = 0;
  UtilObject::WaitUntil(host, nullptr, [&] { ++ends; });
  EXPECT_EQ(ends, 1);  // no condition: the end action runs on the first step
  bool ready = false;
  int polls = 0;
  UtilObject::WaitUntil(
      host, [&] { ++polls; }, [&] { return ready; }, [&] { ++ends; });
  Frames(3);
  EXPECT_EQ(ends, 1);
  // A lower bound, because the first step may already poll before any frame has run.
  EXPECT_GE(polls, 3);
  ready = true;
  Frames(1);
  EXPECT_EQ(ends, 2);
  // Once the condition holds the routine is over, so this count must stand still.
  const int pollsAtEnd = polls;
  Frames(2);
  EXPECT_EQ(polls, pollsAtEnd);
}

TEST_F(ObjectHelpersTest, ObjectChores) {
  Host* child = MakeHost("child");
  engine::GameObject* parent = engine::CreateGameObject("parent");
  parent->transform().SetPosition({5, 0, 0});
  child->transform().SetPosition({1, 0, 0});
  // With true the child stays where it is in the world: at x 1 under a parent at 5, its local x
  // becomes -4.
  UtilObject::SetParent(child, parent, true);
  EXPECT_EQ(UtilObject::GetParent(child), parent);
  EXPECT_FLOAT_EQ(child->transform().position().x, 1.f);  // world placement kept
  UtilObject::SetParent(child, false);
  EXPECT_EQ(UtilObject::GetParent(child), nullptr);
  EXPECT_TRUE(UtilObject::HasComponent<Host>(&child->gameObject()));
  EXPECT_TRUE(UtilObject::IsActive(child));
  UtilObject::SetActive(child, false);
  EXPECT_FALSE(UtilObject::GetActive(&child->gameObject()));
  UtilObject::SetEnable(child, false);
  EXPECT_FALSE(child->enabled());
  engine::GameObject* gone = engine::CreateGameObject("gone");
  UtilObject::Destroy(gone);
  // The pointer still holds an address after Destroy, so it is not truly null, yet LOR treats the
  // destroyed object as missing and gives the fallback.
  EXPECT_FALSE(UtilObject::IsTrueNull(gone));
  EXPECT_EQ(UtilObject::LOR(gone, parent), parent);
  EXPECT_EQ(UtilObject::LOR(std::string_view(""), "fallback"), "fallback");
  EXPECT_EQ(UtilObject::LOR(static_cast<const char*>(nullptr), "fallback"), "fallback");
  EXPECT_EQ(UtilObject::LOR("own", "fallback"), "own");
}

TEST_F(ObjectHelpersTest, TransformSetters) {
  engine::GameObject* root = engine::CreateGameObject("root");
  engine::GameObject* leaf = engine::CreateGameObject("leaf", root);
  engine::Transform& t = leaf->transform();
  EX_Transform::SetLocalX(t, 2);
  EX_Transform::AddY(t, 3);
  EXPECT_EQ(t.localPosition(), glm::vec3(2, 3, 0));
  EX_Transform::SetEulerZ(t, 30);
  EX_Transform::AddDegZ(t, 15);
  EXPECT_NEAR(t.localEulerAngles().z, 45.f, 1e-3f);
  root->transform().SetLocalScale({2, 2, 2});
  t.SetLocalScale({3, 1, 1});
  // The local scale is worked out from the parent's: 4 in the world under a parent of 2 gives 2,
  // replacing the 3 set before.
  EX_Transform::SetWorldScale(t, {4, 4, 4});
  EXPECT_NEAR(t.lossyScale().x, 4.f, 1e-5f);
  EXPECT_NEAR(t.localScale().x, 2.f, 1e-5f);
  EX_Transform::SetLayerRecursively(&root->transform(), 5);
  EXPECT_EQ(leaf->layer(), 5);
  EX_Transform::SetLayerRecursively(nullptr, 3);

  engine::GameObject* a = engine::CreateGameObject("a");
  engine::GameObject* b = engine::CreateGameObject("b");
  b->transform().SetLocalPosition({10, 0, 0});
  engine::GameObject* m = engine::CreateGameObject("m");
  // Unclamped, a ratio of 1.5 would put x at 15; it is held at 1, which gives 10.
  EX_Transform::LocalLerp(m->transform(), a->transform(), b->transform(), 1.5f, true, false, false);
  EXPECT_EQ(m->transform().localPosition(), glm::vec3(10, 0, 0));  // ratio clamped
}

TEST_F(ObjectHelpersTest, TextAndNumbers) {
  EXPECT_EQ(Util::ToF1(2.f), "2.0");
  EXPECT_EQ(Util::ToF2(0.5), "0.50");
  EXPECT_EQ(Util::ToSymbol(true), "Ｏ");
  EXPECT_EQ(Util::ToSymbol(false), "Ｘ");
  struct Case {
    const char* text;
    const char* file;
  };
  // The ending "SO" is cut, with its underscore and a "Source" before it if present. "SOund" keeps
  // its leading letters, and "Source" on its own stays whole.
  const Case cases[] = {{"StageParamsSO", "so--StageParams"},
                        {"Data", "so--Data"},
                        {"EnemySource_SO", "so--Enemy"},
                        {"Enemy_SO", "so--Enemy"},
                        {"SOund", "so--SOund"},
                        {"Source", "so--Source"}};
  for (const Case& c : cases) EXPECT_EQ(Util::GetFileName(c.text), c.file) << c.text;
  struct CanvasSortOrderSO {};
  EXPECT_EQ(Util::GetFileName<CanvasSortOrderSO>(), "so--CanvasSortOrder");

  const std::map<int, std::string> grades{{0, "zero"}, {10, "ten"}, {20, "twenty"}};
  std::vector<std::string> got;
  // The entry with the largest key not above the value is used: 15 gives "ten", and 20 matches its
  // own key. Below the first key, as with -1, the action is not called.
  Util::GradeAction(grades, 15, [&](const std::string& v) { got.push_back(v); });
  Util::GradeAction(grades, 20, [&](const std::string& v) { got.push_back(v); });
  Util::GradeAction(grades, -1, [&](const std::string& v) { got.push_back(v); });
  EXPECT_EQ(got, (std::vector<std::string>{"ten", "twenty"}));
  // Unlike LocalLerp above, this one is not clamped: 2 + (4 - 2) * 1.5 = 5.
  EXPECT_FLOAT_EQ(Util::Lerp(2.f, 4.f, 1.5f), 5.f);
  // The fixed seed makes the hundred draws the same on each run.
  engine::RandomEngine rng(1);
  for (int i = 0; i < 100; ++i) {
    int d = Util::RandomDegree(rng);
    EXPECT_TRUE(d >= 0 && d < 360);
  }
}

TEST_F(ObjectHelpersTest, Folders) {
  engine::GameObject* first = Util::CreateFolderOnTopIfNotFound("Kittens");
  EXPECT_EQ(first->name(), "*[Kittens]");
  // The second call finds the folder under its decorated name and returns it, so repeated calls do
  // not pile up copies.
  EXPECT_EQ(Util::CreateFolderOnTopIfNotFound("Kittens"), first);
  engine::GameObject* parent = engine::CreateGameObject("level");
  engine::GameObject* inner = Util::CreateFolder("Boxes", parent);
  EXPECT_EQ(UtilObject::GetParent(inner), parent);
  EXPECT_EQ(UtilObject::GetParent(Util::CreateFolder("Top", nullptr)), nullptr);
}

}  // namespace
