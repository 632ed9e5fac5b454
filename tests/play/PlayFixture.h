#pragma once
// A level scene for the play tests: the level frame, the animals a test asks for, a scripted
// pointer, and the clock.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "src/play/animal/StretchAnimal.h"
#include "src/play/animal/StretchAnimalManager.h"
#include "src/play/input/InputController.h"
#include "src/scenes/LevelFrame.h"
#include "src/scenes/templates/StretchAnimalTemplates.h"
#include "tests/support/EngineFixture.h"

namespace play_test {

class PlayTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine().SetInputSource(&input);
    ZEB::RegisterStretchAnimalTemplates();
  }

  // Loads a level scene: the frame, then `content` (which places the animals); the load takes
  // effect at the end of the first frame, the animals' first frame is the second.
  void LoadLevel(const std::function<void(ZEB::LevelFrame&)>& content) {
    engine::SceneManager::Register("PlayTestLevel", [this, content](engine::Scene) {
      frame = ZEB::BuildLevelFrame();
      if (content) content(frame);
    });
    engine::SceneManager::LoadScene("PlayTestLevel");
    Frames(2);
  }

  ZEB::StretchAnimal* AddCat(ZEB::LevelFrame& f, glm::vec2 at, bool faceRight = true,
                             const char* name = ZEB::STRETCH_CAT_TEMPLATE) {
    engine::GameObject* go =
        engine::Templates::Instantiate(name, {at, 0}, glm::quat(1, 0, 0, 0), &f.stage->transform());
    auto* a = go->GetComponent<ZEB::StretchAnimal>();
    a->SetDefaultRight(faceRight);
    animals.push_back(a);
    return a;
  }

  // One physics step's worth of shaping, outside the engine's step (0.02 s).
  static void Step(ZEB::StretchAnimal& a) {
    engine::Time::Internal().deltaTime = 0.02f;
    a.PhysicsTick();
  }

  // Pointer events at the given frame offsets from now (pixels, bottom-left origin).
  std::uint64_t Now() const { return engine::Time::frameCount() + 1; }

  engine::ScriptedInput input;
  ZEB::LevelFrame frame;
  std::vector<ZEB::StretchAnimal*> animals;
};

}  // namespace play_test
