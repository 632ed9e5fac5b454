#include "src/scenes/StartupScenes.h"

#include "engine/audio/ClipLibrary.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "src/menus/startup/Splash.h"
#include "src/menus/startup/TheStartuper.h"
#include "src/records/StSaveData.h"
#include "src/scenes/LevelContent.h"
#include "src/scenes/LevelFrame.h"
#include "src/scenes/StageSelectScene.h"

namespace ZEB {
namespace {

// The start-up enters the level after the last one played: its music is made while the
// splash shows. Finding that level reads the store (opening it, and making it on a first run),
// so it waits until the splash's first frame is on screen.
class StartLevelMusicAhead : public engine::Component {
 public:
  void Start() override { StartRoutine(PrepareOnceShown()); }

 private:
  engine::Routine PrepareOnceShown() {
    co_await engine::NextFrame();
    PrepareLevelMusic(StSaveData::LastPlayingLevelId() + 1);
  }
};

void Camera() {
  engine::GameObject* go = engine::CreateGameObject("Main Camera");
  go->SetTag("MainCamera");
  go->transform().SetPosition({0, 0, -10});
  go->AddComponent<engine::Camera>();
  go->AddComponent<DesignCameraFit>();
}

void BuildSplash(engine::Scene) {
  Camera();
  engine::GameObject* logo = engine::CreateGameObject("Logo");
  auto* cat = logo->AddComponent<engine::SpriteRenderer>();
  cat->SetSprite("cat_face_0");
  logo->transform().SetLocalScale({2, 2, 1});
  engine::CreateGameObject("Splash")->AddComponent<KW::Splash>();
  if (engine::ClipLibrary::MakesAhead()) engine::CreateGameObject("Start Music")->AddComponent<StartLevelMusicAhead>();
}

void BuildHome(engine::Scene) {
  Camera();
  engine::CreateGameObject("TheStartuper")->AddComponent<TheStartuper>();
}

void BuildStageSelect(engine::Scene) { BuildStageSelectScene(); }

}  // namespace

void RegisterStartupScenes() {
  engine::SceneManager::Register(SPLASH_SCENE, BuildSplash);
  engine::SceneManager::Register(HOME_SCENE, BuildHome);
  engine::SceneManager::RegisterUnlisted(STAGE_SELECT_SCENE, BuildStageSelect);
}

}  // namespace ZEB
