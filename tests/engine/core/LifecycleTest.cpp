/*
 * Steps an engine frame by frame and checks when component hooks run and what scene loads and
 * destruction do to objects. Recorder components append "tag.Hook" to the shared list g_calls, and
 * tests compare positions in that list or its whole content. Scene loads and destruction are
 * requested first and completed while frames run, so a test makes its request, calls Frames and
 * then looks. The fixture clears the list before each test, which keeps one test's hooks out of
 * the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Lives outside the components, so a component's OnDestroy can still be read here after the
// component itself is gone.
std::vector<std::string> g_calls;

class Recorder : public Component {
 public:
  explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
  void Awake() override { g_calls.push_back(tag_ + ".Awake"); }
  void OnEnable() override { g_calls.push_back(tag_ + ".OnEnable"); }
  void Start() override { g_calls.push_back(tag_ + ".Start"); }
  void Update() override {
    // Only the first Update is listed, which keeps whole-list comparisons independent of the
    // number of frames; the counter goes on counting.
    if (updates++ == 0) g_calls.push_back(tag_ + ".Update");
  }
  void OnDisable() override { g_calls.push_back(tag_ + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(tag_ + ".OnDestroy"); }
  int updates = 0;

 private:
  std::string tag_;
};

// Runs ahead of a plain Recorder, because lower execution orders go first.
class Early : public Recorder {
 public:
  Early() : Recorder("early") {}
  int ExecutionOrder() const override { return -100; }
};

class LifecycleTest : public testing_support::EngineTest {
 protected:
  // The base class goes first, so whatever is noted during its set-up is cleared too.
  void SetUp() override {
    EngineTest::SetUp();
    g_calls.clear();
  }
  // A call that is missing fails the test but still returns a usable number, one past the last
  // index, so the caller's comparisons can go on.
  std::size_t IndexOf(const std::string& call) {
    for (std::size_t i = 0; i < g_calls.size(); ++i)
      if (g_calls[i] == call) return i;
    ADD_FAILURE() << call << " never happened";
    return g_calls.size();
  }
};

TEST_F(LifecycleTest, SceneObjectsAllCreatedBeforeAnyFirstFrame) {
  // The function given to Register builds the scene, and runs when the load is applied. Index 0 is
  // the first scene registered.
  SceneManager::Register("Level", [](Scene) {
    auto* a = CreateGameObject("a");
    a->AddComponent<Recorder>("a");
    auto* b = CreateGameObject("b", a);
    b->AddComponent<Recorder>("b");
    CreateGameObject("c")->AddComponent<Recorder>("c");
  });
  SceneManager::LoadScene(0);
  Frames(2);
  // The latest Awake must come before the earliest Start, which covers every pairing of the three
  // objects, the child b included.
  const std::size_t lastAwake = std::max({IndexOf("a.Awake"), IndexOf("b.Awake"), IndexOf("c.Awake")});
  const std::size_t firstStart = std::min({IndexOf("a.Start"), IndexOf("b.Start"), IndexOf("c.Start")});
  EXPECT_LT(lastAwake, firstStart);
  EXPECT_LT(IndexOf("a.Awake"), IndexOf("a.OnEnable"));
  EXPECT_LT(IndexOf("c.Start"), IndexOf("a.Update"));
  EXPECT_LT(IndexOf("a.Start"), IndexOf("a.Update"));
}

// A window builds its start scene before its first frame, so that frame already draws it and
// runs its first hooks.
TEST_F(LifecycleTest, LoadsAppliedBetweenFramesAreTheNextFramesScene) {
  SceneManager::Register("Start", [](Scene) { CreateGameObject("a")->AddComponent<Recorder>("a"); });
  SceneManager::LoadScene("Start");
  engine().ApplySceneLoads();
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Start");
  // Applying the load wakes and enables the component at once; Start and Update wait for the
  // frame.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  Frames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Start");
  EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(LifecycleTest, DisabledComponentsAndInactiveObjectsGetNoFrameHooks) {
  auto* go = CreateGameObject("go");
  auto* off = go->AddComponent<Recorder>("off");
  off->SetEnabled(false);
  auto* hidden = CreateGameObject("hidden");
  hidden->SetActive(false);
  auto* inHidden = hidden->AddComponent<Recorder>("inHidden");
  Frames(3);
  EXPECT_EQ(off->updates, 0);
  EXPECT_EQ(inHidden->updates, 0);
  // On an inactive object even Awake is held back until the object is activated.
  EXPECT_FALSE(inHidden->awakened());
  // Awake runs for a disabled component on an active object; OnEnable and Start do not.
  EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "off.Awake"), g_calls.end());
  EXPECT_EQ(std::find(g_calls.begin(), g_calls.end(), "off.Start"), g_calls.end());

  // The three missed frames are not made up for: each component gets one update from the next
  // frame.
  hidden->SetActive(true);
  off->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(inHidden->updates, 1);
  EXPECT_EQ(off->updates, 1);
}

TEST_F(LifecycleTest, ExecutionOrderRunsLowerFirst) {
  auto* go = CreateGameObject("go");
  // Added first on purpose: if hooks ran in the order of adding, the check below would fail.
  go->AddComponent<Recorder>("normal");
  go->AddComponent<Early>();
  Frames(1);
  EXPECT_LT(IndexOf("early.Update"), IndexOf("normal.Update"));
}

TEST_F(LifecycleTest, DestroyedReferencesReadAsNoneInTheSameFrame) {
  auto* parent = CreateGameObject("parent");
  auto* child = CreateGameObject("child", parent);
  Ref<GameObject> parentRef(parent);
  Ref<Recorder> childComp(child->AddComponent<Recorder>("child"));
  Ref<Transform> childTransform(&child->transform());
  Frames(1);
  // Drops the child's start-up hooks, so the list later holds only what destruction adds.
  g_calls.clear();
  Destroy(parent);
  // Only the parent was passed to Destroy, yet references to the child's component and transform
  // turn false as well: the whole subtree counts as destroyed at once.
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childComp);
  EXPECT_FALSE(childTransform);
  EXPECT_TRUE(childComp.raw() != nullptr);  // still in memory until the frame ends
  EXPECT_TRUE(g_calls.empty());             // hooks run at the end of the frame
  // Access through the reference throws even though the memory is still there.
  EXPECT_THROW(childComp->updates++, MissingReferenceError);
  Frames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"child.OnDisable", "child.OnDestroy"}));
  EXPECT_TRUE(AllGameObjects().empty());
}

TEST_F(LifecycleTest, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
  struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
  };
  auto* go = CreateGameObject("go");
  go->AddComponent<Thrower>();
  // Sits after the throwing component on the same object, so its update shows that the remaining
  // hooks still run.
  auto* after = go->AddComponent<Recorder>("after");
  Frames(1);
  EXPECT_EQ(after->updates, 1);
  EXPECT_TRUE(Log::Contains("go (Thrower): boom"));
}

TEST_F(LifecycleTest, KeptObjectsSurviveASceneLoadOthersAreDestroyed) {
  SceneManager::Register("One", [](Scene) {
    auto* keep = CreateGameObject("keep");
    keep->AddComponent<Recorder>("keep");
    DontDestroyOnLoad(keep);
    CreateGameObject("drop")->AddComponent<Recorder>("drop");
  });
  SceneManager::Register("Two", [](Scene) { CreateGameObject("two"); });
  SceneManager::LoadScene("One");
  Frames(1);
  // References rather than plain pointers, because the load destroys one of these objects and a
  // reference can still be tested afterwards.
  Ref<GameObject> keep(FindGameObject("keep"));
  Ref<GameObject> drop(FindGameObject("drop"));
  SceneManager::LoadScene(1);
  Frames(1);
  EXPECT_TRUE(keep);
  EXPECT_FALSE(drop);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Two");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
  // The kept object does not hold its old scene open.
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_NE(FindGameObject("two"), nullptr);
  EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "drop.OnDestroy"), g_calls.end());
}

TEST_F(LifecycleTest, BackgroundLoadHoldsAtNinetyPercentUntilActivation) {
  SceneManager::Register("Splash", [](Scene) {});
  // An unlisted scene loads by name but has no place in the index order, hence the build index of
  // -1 below.
  SceneManager::RegisterUnlisted("Home", [](Scene) { CreateGameObject("home"); });
  auto op = SceneManager::LoadSceneAsync("Home");
  ASSERT_TRUE(op);
  op->allowSceneActivation = false;
  Frames(10);
  // While activation is held back, progress stops at 0.9 and the scene's function has not run,
  // however many frames pass.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(FindGameObject("home"), nullptr);
  op->allowSceneActivation = true;
  Frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.f);
  EXPECT_NE(FindGameObject("home"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), -1);
}

TEST_F(LifecycleTest, AdditiveLoadKeepsTheOpenSceneAndUnknownNamesAreRefused) {
  SceneManager::Register("Base", [](Scene) { CreateGameObject("base"); });
  SceneManager::Register("Extra", [](Scene) { CreateGameObject("extra"); });
  SceneManager::LoadScene("Base");
  Frames(1);
  SceneManager::LoadScene("Extra", LoadSceneMode::Additive);
  // Asked for in the same frame as the additive load and without a mode. The refusal is logged,
  // and it neither closes the open scene nor cancels the load before it.
  SceneManager::LoadScene("Nowhere");
  Frames(1);
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Base");
  EXPECT_NE(FindGameObject("base"), nullptr);
  EXPECT_NE(FindGameObject("extra"), nullptr);
  EXPECT_TRUE(Log::Contains("Scene 'Nowhere' couldn't be loaded"));
}

TEST_F(LifecycleTest, ComponentLookupsOnChildrenAndParents) {
  auto* root = CreateGameObject("root");
  auto* mid = CreateGameObject("mid", root);
  auto* leaf = CreateGameObject("leaf", mid);
  auto* onRoot = root->AddComponent<Recorder>("r");
  auto* onLeaf = leaf->AddComponent<Recorder>("l");
  // Both searches begin at the object itself: the leaf finds its own component, while mid has none
  // and finds one above and one below.
  EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), onLeaf);
  EXPECT_EQ(mid->GetComponentInParent<Recorder>(), onRoot);
  EXPECT_EQ(mid->GetComponentInChildren<Recorder>(), onLeaf);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 2u);
  leaf->SetActive(false);
  // Searches among children skip inactive objects unless true is passed.
  EXPECT_EQ(mid->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(mid->GetComponentInChildren<Recorder>(true), onLeaf);
  // The path is relative to the transform it is called on, and an inactive object is still found.
  EXPECT_EQ(root->transform().Find("mid/leaf"), &leaf->transform());
}

}  // namespace
