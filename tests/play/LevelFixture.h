#pragma once
// Whole level scenes for the play tests: the game registered with a fresh engine, levels built
// in code from a LevelFile (as a level file would build them) or the shipped ones, a scripted
// pointer, and small finders for the pieces a test looks at.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/store/PreferenceStore.h"
#include "src/play/kitty/Kitty.h"
#include "src/play/kitty/KittyManager.h"
#include "src/play/level/LevelFile.h"
#include "src/play/level/LevelManager.h"
#include "src/play/levelend/GameEndObserver.h"
#include "src/records/StSaveData.h"
#include "src/scenes/GameBoot.h"
#include "src/scenes/LevelContent.h"
#include "src/scenes/LevelFrame.h"
#include "tests/support/EngineFixture.h"

namespace play_test {

class LevelTest : public testing_support::EngineTest {
 protected:
  static constexpr float kFloorTop = -1.5f;
  static constexpr float kStand = 0.23f;  // a kitten's height above the floor it stands on

  void SetUp() override {
    EngineTest::SetUp();
    ZEB::StSaveData::ResetRunState();
    ZEB::RegisterGame();
    input = {};  // events stamped for an earlier engine's frames
    engine().SetInputSource(&input);
  }

  // Builds `level` as the scene "CodeLevel" and runs its first frame (its objects have started).
  void Build(const ZEB::LevelFile& level) {
    engine::SceneManager::RegisterUnlisted("CodeLevel", [level](engine::Scene) {
      ZEB::LevelFrame frame = ZEB::BuildLevelFrame();
      ZEB::BuildLevelEnd(frame, level);
      ZEB::BuildLevelContent(frame, level);
    });
    engine::SceneManager::LoadScene("CodeLevel");
    Frames(2);
  }
  // A shipped level, loaded as the game loads it.
  void Start(int level) {
    std::string error;
    ASSERT_TRUE(ZEB::StartGame(level, "", error)) << error;
    Frames(2);
  }

  // A level of one floor from x -3 to 3 with its top at kFloorTop.
  static ZEB::LevelFile Flat() {
    ZEB::LevelFile level;
    level.name = "Flat";
    level.floors.push_back({-3, 3, kFloorTop});
    level.showTutorialHand = false;
    return level;
  }
  static ZEB::LevelKitty KittyAt(float x, bool walkLeft = false, bool enemy = false) {
    ZEB::LevelKitty k;
    k.x = x;
    k.y = kFloorTop + kStand;
    k.walkLeft = walkLeft;
    k.enemy = enemy;
    return k;
  }

  static std::vector<ZEB::Kitty*> Kitties() {
    std::vector<ZEB::Kitty*> out;
    if (const ZEB::KittyManager* m = ZEB::KittyManager::Ins())
      for (ZEB::Kitty* k : m->RList())
        if (k) out.push_back(k);
    return out;
  }
  // The kitten's "Kitty" trigger, the collider that props and boxes meet.
  static engine::Collider2D* TriggerOf(const ZEB::Kitty& kitty) {
    for (engine::Collider2D* c : kitty.gameObject().GetComponentsInChildren<engine::Collider2D>())
      if (c->isTrigger() && c->CompareTag(ZEB::Data::Kitty_Tag)) return c;
    return nullptr;
  }
  template <class T>
  static T* Find() {
    return engine::FindObjectOfType<T>();
  }
  static ZEB::GameEndObserver& Observer() { return *ZEB::GameEndObserver::Ins(); }

  // Runs frames until a new level scene is up (its observer is not `before`), at most `frames`.
  // The level-end observer's id: a reloaded level's observer may reuse the freed one's address,
  // never its id.
  static std::uint64_t ObserverId() {
    const ZEB::GameEndObserver* observer = ZEB::GameEndObserver::Ins();
    return observer ? observer->GetInstanceID() : 0;
  }
  bool RunUntilReloaded(std::uint64_t before, int frames = 90) {
    return engine().RunUntil(
        [&] {
          const std::uint64_t now = ObserverId();
          return now && now != before;
        },
        frames);
  }

  static int Counter(const char* name) {
    return engine::PreferenceStore::GetInt(std::string(ZEB::StSaveData::PROJECT_KEY) + "_" + name, 0);
  }

  // Frame stamps for the scripted pointer: `ahead` frames from the next one.
  std::uint64_t At(int ahead) const { return engine::Time::frameCount() + 1 + static_cast<std::uint64_t>(ahead); }

  engine::ScriptedInput input;
};

}  // namespace play_test
