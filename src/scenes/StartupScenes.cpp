#include "src/scenes/StartupScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "src/menus/startup/Splash.h"
#include "src/menus/startup/TheStartuper.h"
#include "src/scenes/LevelFrame.h"
#include "src/scenes/StageSelectScene.h"

namespace ZEB {
namespace {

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
  cat->SetSprite("cat_head_0");
  logo->transform().SetLocalScale({2, 2, 1});
  engine::CreateGameObject("Splash")->AddComponent<KW::Splash>();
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
