/*
 * Drives the singleton and ownership classes through live scenes: registration, refusal of a
 * second instance, survival across scene loads, single objects and assets, and assistants wired to
 * their owner. Frames(n) lets deferred work such as scene loading and removal finish, and Ref
 * tells whether an object still exists, as it reads as empty once its target is destroyed. The
 * registered instance belongs to the type, not to a test, so an earlier one must be gone before
 * the next can register. ConstructionScope is used where a component must be set up before it
 * starts.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "src/framework/Lifecycle.h"
#include "src/framework/Singleton.h"
#include "src/framework/SingletonAssets.h"
#include "src/framework/ownership/AssistantComponent.h"
#include "src/framework/ownership/AssistantHolder.h"
#include "src/framework/ownership/OwnerComponent.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class Manager : public ZEB::SingletonComponent<Manager> {
 public:
  int created = 0;

 protected:
  void OnCreate() override {
    created++;
    // Records whether the instance is already registered when OnCreate runs, so code called from
    // there may rely on Ins().
    sawInsDuringCreate = Ins() == this;
  }

 public:
  bool sawInsDuringCreate = false;
};

// Unlike Manager, this kind does not register when it is added; a call to InitOnGenerate does
// that.
class Persistent : public KW::DontDestroyManager<Persistent> {
 protected:
  void OnCreate() override {}
};

using SingletonTest = testing_support::EngineTest;

TEST_F(SingletonTest, SecondInstanceLogsAndRemovesOnlyItself) {
  auto* first = CreateGameObject("First")->AddComponent<Manager>();
  auto* secondObject = CreateGameObject("Second");
  // Held through a Ref because the component removes itself while being added; a raw pointer could
  // not be tested afterwards.
  Ref<Manager> second(secondObject->AddComponent<Manager>());
  EXPECT_EQ(Manager::Ins(), first);
  EXPECT_TRUE(first->sawInsDuringCreate);
  EXPECT_FALSE(second);
  EXPECT_EQ(Log::Count(LogLevel::Exception), 1u);
  // The text ends with the object that already holds the place, First, not with the newcomer.
  EXPECT_TRUE(Log::Contains("ジェネリック間違えてない？ コンポーネントが２つあるかも？: First (Manager)"));
  Frames(1);
  EXPECT_TRUE(Ref<GameObject>(secondObject));  // the object stays
  EXPECT_EQ(Manager::Ins(), first);
}

TEST_F(SingletonTest, RegistrationLifecycle) {
  Manager* off = nullptr;
  {
    // The scope holds back the component's start until it closes. By then it is switched off, so
    // OnCreate does not run and nothing is registered.
    ConstructionScope scope;
    off = CreateGameObject("Off")->AddComponent<Manager>();
    off->SetEnabled(false);
  }
  EXPECT_EQ(Manager::Ins(), nullptr);
  EXPECT_EQ(off->created, 0);

  auto* on = CreateGameObject("On")->AddComponent<Manager>();
  EXPECT_EQ(Manager::Ins(), on);
  Destroy(&on->gameObject());
  EXPECT_EQ(Manager::Ins(), nullptr);  // reads as none at once
  Frames(1);
  // The destroyed manager no longer blocks the place, so this one registers and runs OnCreate
  // exactly once.
  auto* again = CreateGameObject("Again")->AddComponent<Manager>();
  EXPECT_EQ(Manager::Ins(), again);
  EXPECT_EQ(again->created, 1);
}

TEST_F(SingletonTest, GoingThroughAMissingManagerIsLoggedAndTheFrameGoesOn) {
  struct Caller : Component {
    int reached = 0;
    void Update() override {
      // With no manager, going through Ins() raises an exception. It ends this Update before
      // reached is counted, and the engine logs it under the object's and component's names.
      Manager::Ins()->created++;  // no Manager in this scene
      reached++;
    }
  };
  struct After : Component {
    int updates = 0;
    void Update() override { updates++; }
  };
  auto* go = CreateGameObject("caller");
  auto* caller = go->AddComponent<Caller>();
  auto* after = go->AddComponent<After>();
  // Two frames give two logged exceptions, while After, on the same object, still gets both of its
  // updates.
  Frames(2);
  EXPECT_EQ(caller->reached, 0);
  EXPECT_EQ(after->updates, 2);
  EXPECT_EQ(Log::Count(LogLevel::Exception), 2u);
  EXPECT_TRUE(Log::Contains("caller (Caller)"));
}

TEST_F(SingletonTest, PersistentManagerRegistersOnlyThroughInitOnGenerate) {
  auto* p = CreateGameObject("[AudioManager]")->AddComponent<Persistent>();
  EXPECT_EQ(Persistent::Ins(), nullptr);
  p->InitOnGenerate();
  EXPECT_EQ(Persistent::Ins(), p);
  p->InitOnGenerate();  // the same instance again: nothing
  EXPECT_EQ(Log::Count(LogLevel::Exception), 0u);
  auto* dup = CreateGameObject("dup")->AddComponent<Persistent>();
  dup->InitOnGenerate();
  EXPECT_TRUE(Log::Contains("ジェネリック間違えてない？ コンポーネントが２つあるかも？"));
  // This message stops after the question mark, without the object's name that the other singleton
  // kind adds.
  EXPECT_FALSE(Log::Contains("？: "));
  EXPECT_EQ(Persistent::Ins(), p);
}

TEST_F(SingletonTest, DontDestroyKeepsTheFirstCopyOfASingletonType) {
  SceneManager::Register("Home", [](Scene) {
    auto* go = CreateGameObject("Keeper");
    auto* m = go->AddComponent<Persistent>();
    // The component is told which singleton it guards, so that a later copy can be recognised by
    // its type.
    go->AddComponent<KW::DontDestroy>()->singletonType = m;
  });
  SceneManager::Register("Other", [](Scene) {});
  // The list is static and may still hold entries from earlier tests, which would make the first
  // Keeper look like a copy.
  KW::DontDestroy::list().clear();
  SceneManager::LoadScene("Home");
  Frames(1);
  Ref<GameObject> first(FindGameObject("Keeper"));
  SceneManager::LoadScene("Other");
  Frames(1);
  SceneManager::LoadScene("Home");  // entered again: its copy removes itself
  Frames(1);
  EXPECT_TRUE(first);
  int keepers = 0;
  // Counts by name, because FindGameObject would not reveal a second Keeper.
  for (GameObject* go : AllGameObjects()) keepers += go->name() == "Keeper";
  EXPECT_EQ(keepers, 1);
}

TEST_F(SingletonTest, DeleteIfAnotherSceneExistsOnItsFirstFrame) {
  SceneManager::Register("Base", [](Scene) {});
  SceneManager::Register("Extra",
                         [](Scene) { CreateGameObject("extra")->AddComponent<KW::DeleteIfAnotherSceneExists>(); });
  SceneManager::LoadScene("Base");
  Frames(1);
  // Additive loading keeps "Base" open, and that is the other scene the component looks for.
  SceneManager::LoadScene("Extra", LoadSceneMode::Additive);
  Frames(2);
  EXPECT_EQ(FindGameObject("extra"), nullptr);
}

struct Counter : KW::ObjectSingleton<Counter> {
  // Static, so that it goes on counting when an instance is dropped and a new one is made.
  static inline int generated = 0;
  void OnGenerate() override { generated++; }
};

TEST_F(SingletonTest, ObjectSingletonMadeOnceUntilReset) {
  Counter::generated = 0;
  Counter::Reset();
  auto a = Counter::Ins();
  EXPECT_EQ(Counter::Ins(), a);
  EXPECT_EQ(Counter::generated, 1);
  Counter::Reset();
  EXPECT_NE(Counter::Ins(), a);
  EXPECT_EQ(Counter::generated, 2);
  // Destroy on the instance has the same effect as Reset: the next Ins() makes a new one, the
  // third.
  Counter::Ins()->Destroy();
  Counter::Ins();
  EXPECT_EQ(Counter::generated, 3);
}

struct Palette : KW::ManualSingletonAsset<Palette> {};

TEST_F(SingletonTest, ManualSingletonAssetsRegisterInArrayOrder) {
  Palette a, b;
  auto* r = CreateGameObject("r");
  {
    ConstructionScope scope;
    auto* reg = r->AddComponent<KW::ManualSingletonResistee>();
    // Filled inside the scope, because the component registers the assets when it starts. Both are
    // of one type, so the later entry, b, replaces a.
    reg->manualSingletonAssets = {&a, &b};
  }
  EXPECT_EQ(Palette::Ins(), &b);
}

// Owner, holder and assistants wired by a template.
class Body;
// Body is only declared at this point: the assistants name their owner's type and the holder names
// the assistants, so the full class has to come last.
struct Face : ZEB::AssistantComponent<Body> {};
struct Legs : ZEB::AssistantComponent<Body> {};
struct BodyHolder : ZEB::AssistantHolder {
  Ref<Face> face;
  Ref<Legs> legs;
  // Receives the owner as its base type; each Fill supplies one assistant and ties it to that
  // owner. An assistant left out here would stay an empty reference.
  void Wire(ZEB::Hidden::OwnerComponentBase& owner) override {
    Fill(face, owner);
    Fill(legs, owner);
  }
};
class Body : public ZEB::OwnerComponent<BodyHolder> {};
// Uses the same holder type but is no Body, which makes it the wrong owner for Face.
struct Stranger : ZEB::OwnerComponent<BodyHolder> {};

TEST_F(SingletonTest, OwnerGeneratesAndWiresItsAssistants) {
  auto* body = CreateGameObject("cat")->AddComponent<Body>();
  // The test adds no Face or Legs itself; Generate has to provide the holder and both assistants.
  body->Generate();
  ASSERT_NE(body->aHolder(), nullptr);
  EXPECT_EQ(body->aHolder()->face->owner(), body);
  EXPECT_EQ(body->aHolder()->legs->owner(), body);
  EXPECT_EQ(body->___AH___(), body->aHolder());
  // An owner of another type stores an empty reference.
  auto* stranger = CreateGameObject("x")->AddComponent<Stranger>();
  // The wrong type clears the reference; the former owner is not kept.
  body->aHolder()->face->SetOwner(stranger);
  EXPECT_EQ(body->aHolder()->face->owner(), nullptr);
}

TEST_F(SingletonTest, KillMeDestroysTargetOrItself) {
  auto* a = CreateGameObject("a");
  auto* target = CreateGameObject("t");
  auto* k = a->AddComponent<KW::KillMe>();
  k->target = target;
  k->Kill();
  // Read without running a frame: a destroyed object is empty for a Ref at once.
  EXPECT_FALSE(Ref<GameObject>(target));
  EXPECT_TRUE(Ref<GameObject>(a));
  k->Kill();  // the target is gone: it reads as empty, so the object itself goes
  EXPECT_FALSE(Ref<GameObject>(a));
}

}  // namespace
