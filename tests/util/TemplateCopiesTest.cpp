/*
 * Covers copying objects from registered templates and the life of fast instances, which are
 * released back instead of destroyed. The fixture registers four templates as factories, and a
 * copy is made by name, then placed under a parent or at a world position. For a fast instance the
 * copy also learns its template and is entered with the FastInstManager in the scene, if there is
 * one, until it is released. Tests look into the manager's lists to follow that, and run frames to
 * let the release delays pass.
 */
#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "src/util/EX_TemplateInst.h"
#include "src/util/FastInstManager.h"
#include "src/util/FastInstObject.h"
#include "src/util/InstantiateExtenstion.h"
#include "tests/support/EngineFixture.h"

namespace {

using KW::FastInstManager;
using KW::FastInstObject;
using KW::InstantiateExtenstion;
using ZEB::EX_TemplateInst;

// Remembers where its object stood when it was created.
struct PlacementProbe : engine::Component {
  // A place no template uses, so a probe whose Awake never ran is not taken for one created at the
  // origin.
  glm::vec3 positionAtAwake{-99.f};
  void Awake() override { positionAtAwake = transform().position(); }
};

constexpr const char* kCrate = "Crate";  // authored at (1, 2, 0), turned 30° about z
constexpr const char* kSpark = "Spark";  // a fast instance that releases itself after 0.5 s
constexpr const char* kFlash = "Flash";  // a fast instance that releases itself at once
constexpr const char* kSmoke = "Smoke";  // an effect, no fast instance

class TemplateCopiesTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The factory runs anew for a copy and places it relative to the parent it is handed, so the
    // authored numbers are local ones.
    engine::Templates::Register(kCrate, [](engine::Transform* parent) {
      engine::GameObject* go = engine::CreateGameObject("Crate", parent);
      go->transform().SetLocalPosition({1, 2, 0});
      go->transform().SetLocalEulerAngles({0, 0, 30});
      go->AddComponent<PlacementProbe>();
      return go;
    });
    RegisterFastInst(kSpark, 0.5f);
    RegisterFastInst(kFlash, 0.f);
    engine::Templates::Register(kSmoke, [](engine::Transform* parent) {
      engine::GameObject* go = engine::CreateGameObject("Smoke", parent);
      go->AddComponent<engine::SpriteRenderer>();
      return go;
    });
  }

  static void RegisterFastInst(const char* name, float autoDestroySec) {
    // The lambda keeps the name as a bare pointer, so the text has to outlive the registration;
    // the string literals above do.
    engine::Templates::Register(name, [name, autoDestroySec](engine::Transform* parent) {
      engine::GameObject* go = engine::CreateGameObject(name, parent);
      // Set inside the factory, so the delay is already known when the copy learns its template
      // and the countdown begins.
      go->AddComponent<FastInstObject>()->autoDestroy_sec = autoDestroySec;
      go->AddComponent<PlacementProbe>();
      return go;
    });
  }

  // The manager is not passed to the helpers, which have to find it in the scene; it must
  // therefore exist before the copies that should be registered.
  static FastInstManager* MakeManager() {
    return engine::CreateGameObject("FastInstManager")->AddComponent<FastInstManager>();
  }
  // Entries are references, not bare pointers, so they are compared through Refers.
  static bool Registered(const FastInstManager& m, const KW::IFastInst* fi) {
    for (const KW::FastInstRef& r : m.listIFI)
      if (r.Refers(fi)) return true;
    return false;
  }
};

TEST_F(TemplateCopiesTest, CopiesUnderAParentKeepLocalOrWorldPlacement) {
  engine::GameObject* parent = engine::CreateGameObject("parent");
  parent->transform().SetPosition({5, 0, 0});
  parent->transform().SetLocalScale({2, 2, 2});

  engine::GameObject* atRoot = InstantiateExtenstion::Instantiate(kCrate, nullptr);
  EXPECT_EQ(atRoot->transform().parent(), nullptr);
  EXPECT_EQ(atRoot->transform().position(), glm::vec3(1, 2, 0));

  // The authored placement becomes the local one: (5, 0, 0) + 2 × (1, 2, 0).
  auto* local = InstantiateExtenstion::Inst<PlacementProbe>(kCrate, parent);
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(local->transform().parent(), &parent->transform());
  EXPECT_EQ(local->transform().position(), glm::vec3(7, 4, 0));

  // The authored placement is kept in the world, and the components see it at creation.
  auto* world = EX_TemplateInst::Inst<PlacementProbe>(kCrate, &parent->transform(), true);
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->transform().parent(), &parent->transform());
  // Under a parent at x = 5 with scale 2, staying at (1, 2, 0) takes a local position of (-2, 1,
  // 0) and a local scale of 0.5. That detour is why the checks allow for rounding.
  const glm::vec3 p = world->transform().position();
  EXPECT_NEAR(p.x, 1.f, 1e-5f);
  EXPECT_NEAR(p.y, 2.f, 1e-5f);
  EXPECT_NEAR(world->transform().lossyScale().x, 1.f, 1e-5f);
  EXPECT_NEAR(world->transform().eulerAngles().z, 30.f, 1e-3f);
  // The local reading of the same numbers would have given 7 here.
  EXPECT_NEAR(world->positionAtAwake.x, 1.f, 1e-5f);

  // A parent given as a component, or a destroyed one.
  auto* probe = parent->AddComponent<PlacementProbe>();
  EXPECT_EQ(InstantiateExtenstion::Instantiate(kCrate, probe)->transform().parent(), &parent->transform());
  engine::Destroy(parent);
  // A destroyed parent counts as no parent, and the copy stands at the root.
  EXPECT_EQ(InstantiateExtenstion::Instantiate(kCrate, parent, true)->transform().parent(), nullptr);
}

TEST_F(TemplateCopiesTest, CopiesAtAWorldPositionHaveNoRotation) {
  engine::GameObject* parent = engine::CreateGameObject("parent");
  parent->transform().SetPosition({5, 0, 0});
  auto* atRoot = EX_TemplateInst::Inst<PlacementProbe>(kCrate, glm::vec3(3, 4, 0));
  EXPECT_EQ(atRoot->transform().parent(), nullptr);
  // The factory puts the crate at (1, 2, 0), so this holds only if Awake runs after the copy has
  // been moved to the requested position.
  EXPECT_EQ(atRoot->positionAtAwake, glm::vec3(3, 4, 0));
  EXPECT_NEAR(atRoot->transform().eulerAngles().z, 0.f, 1e-4f);
  // The position is a world one even under a parent: relative to x = 5, the copy stands at (-2, 4,
  // 0).
  auto* under = EX_TemplateInst::Inst<PlacementProbe>(kCrate, parent, glm::vec3(3, 4, 0));
  EXPECT_EQ(under->transform().parent(), &parent->transform());
  EXPECT_EQ(under->transform().position(), glm::vec3(3, 4, 0));
}

TEST_F(TemplateCopiesTest, MissingTemplatesAndComponentsGiveNone) {
  // Cleared so that the name found in the log comes from the call that follows.
  engine::Log::ClearEntries();
  EXPECT_EQ(InstantiateExtenstion::Inst<PlacementProbe>("NoSuchTemplate", nullptr), nullptr);
  EXPECT_TRUE(engine::Log::Contains("NoSuchTemplate"));
  // The template exists but has no such component, which also gives null.
  EXPECT_EQ(InstantiateExtenstion::Inst<engine::Camera>(kCrate, nullptr), nullptr);
  EXPECT_EQ(InstantiateExtenstion::FastInst<FastInstObject>("NoSuchTemplate", nullptr), nullptr);
}

TEST_F(TemplateCopiesTest, FastInstancesAreRegisteredUntilReleased) {
  FastInstManager* manager = MakeManager();
  engine::GameObject* parent = engine::CreateGameObject("parent");
  auto* spark = InstantiateExtenstion::FastInst<FastInstObject>(kSpark, parent);
  ASSERT_NE(spark, nullptr);
  EXPECT_EQ(spark->SourcePf(), kSpark);
  EXPECT_TRUE(Registered(*manager, spark));
  // Moved and turned away from the origin, so that the reset on release can be seen.
  spark->transform().SetLocalPosition({4, 4, 0});
  spark->transform().SetLocalEulerAngles({0, 0, 45});

  Frames(10);  // 0.33 s
  EXPECT_TRUE(Registered(*manager, spark));
  // Sixteen frames of 1/30 s make 0.53 s in total.
  Frames(6);  // past 0.5 s: released, back at the parent's origin, still in the scene
  EXPECT_FALSE(Registered(*manager, spark));
  EXPECT_EQ(spark->transform().localPosition(), glm::vec3(0));
  EXPECT_EQ(spark->transform().localRotation(), glm::quat(1, 0, 0, 0));
  EXPECT_TRUE(spark->IsAlive());

  // Released the moment it learns its template: it must not stay registered.
  auto* flash = InstantiateExtenstion::FastInst<FastInstObject>(kFlash, nullptr);
  EXPECT_FALSE(Registered(*manager, flash));
  // Empty means that the entry of the released spark is gone too, not just marked.
  EXPECT_TRUE(manager->listIFI.empty());
}

TEST_F(TemplateCopiesTest, ReleaseByTheObjectsFastInstanceKeepsItsPlacement) {
  FastInstManager* manager = MakeManager();
  engine::GameObject* copy = InstantiateExtenstion::Instantiate(kSpark, nullptr);
  // Turns an existing copy into a fast instance, the step that FastInst joins with making the
  // copy.
  auto* spark = InstantiateExtenstion::_FastInst<FastInstObject>(kSpark, copy);
  auto* probe = copy->GetComponent<PlacementProbe>();
  copy->transform().SetLocalPosition({4, 4, 0});
  // The probe is not the fast instance; the release finds it through the object they share. Unlike
  // the timed release, this one leaves the object where it stands.
  InstantiateExtenstion::FastDestroy_ExByIFI(probe);
  EXPECT_FALSE(Registered(*manager, spark));
  EXPECT_EQ(copy->transform().localPosition(), glm::vec3(4, 4, 0));

  // An object without a fast instance: nothing happens.
  auto* crate = InstantiateExtenstion::Inst<PlacementProbe>(kCrate, nullptr);
  InstantiateExtenstion::FastDestroy_ExByIFI(crate);
  EXPECT_TRUE(crate->IsAlive());

  // A negative delay releases at once.
  auto* other = InstantiateExtenstion::FastInst<FastInstObject>(kSpark, nullptr);
  other->autoDestroy_sec = -1.f;
  // The delay was changed after the copy was made, so the start is run again by hand to apply it.
  other->OnFastInst();
  EXPECT_FALSE(Registered(*manager, other));
}

TEST_F(TemplateCopiesTest, FastInstancesWorkWithoutAManager) {
  auto* spark = InstantiateExtenstion::FastInst<FastInstObject>(kSpark, nullptr);
  ASSERT_NE(spark, nullptr);
  EXPECT_EQ(spark->SourcePf(), kSpark);
  // Twenty frames are 0.67 s, so the delay of 0.5 s has passed before FastDestroy is called; the
  // call must be harmless then, and with no manager to report to.
  Frames(20);
  spark->FastDestroy();
  EXPECT_TRUE(spark->IsAlive());
}

TEST_F(TemplateCopiesTest, EffectsAreRecordedWithTheirTemplate) {
  FastInstManager* manager = MakeManager();
  engine::GameObject* copy = InstantiateExtenstion::Instantiate(kSmoke, nullptr);
  auto* smoke = InstantiateExtenstion::_FastInst<engine::SpriteRenderer>(kSmoke, copy);
  ASSERT_NE(smoke, nullptr);
  // Effects go into a map of their own, keyed by the component's instance ID, with the template
  // name kept for the release.
  ASSERT_EQ(manager->dicPaS.count(smoke->GetInstanceID()), 1u);
  EXPECT_EQ(manager->dicPaS.at(smoke->GetInstanceID()).sourceTemplate, kSmoke);
  InstantiateExtenstion::FastDestroyParticle(smoke, kSmoke);
  EXPECT_TRUE(manager->dicPaS.empty());
}

TEST_F(TemplateCopiesTest, BillboardsTurnToTheCameraWhenEnabled) {
  engine::GameObject* cameraObject = engine::CreateGameObject("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<engine::Camera>();
  // Turned about three axes, so that a billboard matching the viewing direction but not the roll
  // fails on the up vector.
  cameraObject->transform().SetEulerAngles({20, 40, 10});

  engine::GameObject* go = engine::CreateGameObject("billboard");
  // Kept inactive while the component is set up, because the flag has to be there before the
  // object is switched on.
  go->SetActive(false);
  go->transform().SetPosition({3, 1, 0});
  auto* billboard = go->AddComponent<FastInstObject>();
  billboard->billboardAtStart = true;
  go->SetActive(true);
  const engine::Transform& cam = cameraObject->transform();
  // Axes are compared instead of quaternions, since q and -q describe the same rotation.
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(go->transform().forward()[axis], cam.forward()[axis], 1e-4f);
    EXPECT_NEAR(go->transform().up()[axis], cam.up()[axis], 1e-4f);
  }
}

}  // namespace
