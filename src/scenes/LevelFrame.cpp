/*
 * Puts together the part of a level scene that stays the same whatever the level: camera,
 * managers, an empty stage, the tutorial and hint hands, and the menus. BuildLevelFrame gathers
 * the pointers in a LevelFrame, which the scene builders use afterwards to move the camera, fill
 * the stage and attach the hint's drags. The menus come last because they read the frame's camera
 * and hint hand and write their own entries into the same struct. BuildBlock stands apart from the
 * frame: it turns a top edge and a depth into a solid, tiled block under a given parent.
 */
#include "src/scenes/LevelFrame.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "src/play/animal/StretchAnimalManager.h"
#include "src/play/hint/HintHand.h"
#include "src/play/input/InputController.h"
#include "src/play/input/TutorialHand.h"
#include "src/play/level/LevelManager.h"
#include "src/play/props/Floor.h"
#include "src/scenes/GameLinks.h"
#include "src/scenes/LevelMenus.h"

namespace ZEB {
namespace {

// The ghost hand: the tutorial hand's sprite, a little see-through, with a clock beside it
// whose hand turns about the dial's centre.
HintHand* BuildHintHand() {
  engine::GameObject* go = engine::CreateGameObject("HintHand");
  go->transform().SetPosition({0, 0, -1.5f});
  auto* sprite = go->AddComponent<engine::SpriteRenderer>();
  sprite->SetSprite("tutorial_hand");
  sprite->sortingOrder = 110;
  auto* hand = go->AddComponent<HintHand>();
  engine::GameObject* clock = engine::CreateGameObject("Clock", go);
  clock->transform().SetLocalPosition({0.75f, 0.55f, 0});
  auto* dial = clock->AddComponent<engine::SpriteRenderer>();
  dial->SetSprite("ui_circle");
  dial->drawMode = engine::SpriteDrawMode::Sliced;
  dial->SetSize({0.7f, 0.7f});
  dial->sortingOrder = 111;
  engine::GameObject* face = engine::CreateGameObject("Face", clock);
  auto* faceSprite = face->AddComponent<engine::SpriteRenderer>();
  faceSprite->SetSprite("ui_circle");
  faceSprite->drawMode = engine::SpriteDrawMode::Sliced;
  faceSprite->SetSize({0.58f, 0.58f});
  faceSprite->color = engine::Color(0.23f, 0.18f, 0.18f, 1);
  faceSprite->sortingOrder = 112;
  engine::GameObject* pivot = engine::CreateGameObject("HandPivot", clock);
  engine::GameObject* needle = engine::CreateGameObject("Needle", pivot);
  // The needle is 0.26 long and its centre is 0.12 above the pivot, so its lower end rests about
  // on the dial's centre (0.12 - 0.13 = -0.01). Turning the pivot sweeps it round like a clock
  // hand; turning the needle itself would spin it about its own middle.
  needle->transform().SetLocalPosition({0, 0.12f, 0});
  auto* needleSprite = needle->AddComponent<engine::SpriteRenderer>();
  needleSprite->SetSprite("ui_white");
  needleSprite->drawMode = engine::SpriteDrawMode::Sliced;
  needleSprite->SetSize({0.06f, 0.26f});
  needleSprite->color = engine::Color(0.957f, 0.639f, 0.251f, 1);
  needleSprite->sortingOrder = 113;
  hand->clock = clock;
  hand->clockHand = &pivot->transform();
  clock->SetActive(false);
  go->SetActive(false);
  return hand;
}

}  // namespace

LevelFrame BuildLevelFrame() {
  LinkGameLayers();                             // the level's play reaches its menus and records through these
  engine::Application::SetTargetFrameRate(30);  // levels are played at 30 frames a second
  LevelFrame f;
  engine::GameObject* camera = engine::CreateGameObject("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform().SetPosition({0, 0, -10});
  f.camera = camera->AddComponent<engine::Camera>();
  f.camera->clearFlags = engine::CameraClearFlags::Skybox;
  camera->AddComponent<DesignCameraFit>();

  f.managers = engine::CreateGameObject("LevelManagers");
  f.managers->AddComponent<LevelManager>();
  f.managers->AddComponent<StretchAnimalManager>();
  f.input = f.managers->AddComponent<InputController>();

  // KeepObjectsInView measures the children of this object, so something built elsewhere does not
  // widen the view.
  f.stage = engine::CreateGameObject("Stage");

  // The hand that shows the first drag, until that drag (its path comes with the level).
  f.tutorialHand = engine::CreateGameObject("TutorialHand");
  f.tutorialHand->transform().SetPosition({-0.6f, -3.4f, -1});
  auto* hand = f.tutorialHand->AddComponent<engine::SpriteRenderer>();
  hand->SetSprite("tutorial_hand");
  hand->sortingOrder = 100;
  f.tutorialHand->AddComponent<TutorialHand>();
  f.input->tutorialHand = f.tutorialHand;
  f.hintHand = BuildHintHand();
  BuildLevelMenus(f);
  return f;
}

engine::GameObject* BuildBlock(engine::GameObject* parent, glm::vec2 a, glm::vec2 b, float thickness,
                               const std::string& sprite) {
  engine::GameObject* block = engine::CreateGameObject("Floor", parent);
  // A level block keeps the exact sums of an unturned one, so that level floors stay where they were.
  float length = b.x - a.x;
  glm::vec2 centre{(a.x + b.x) / 2, a.y - thickness / 2};
  if (a.y != b.y) {
    // For a = (0, 0), b = (4, 3) and thickness 1, the length is 5, up is (-0.6, 0.8), the centre
    // is (2.3, 1.1) and the turn about 36.9 degrees. Because a.x < b.x, up points above the edge
    // and the body hangs below it. Two equal points take the level path, so the division by length
    // cannot meet zero.
    const glm::vec2 along = b - a;
    length = glm::length(along);
    const glm::vec2 up = glm::vec2{-along.y, along.x} / length;
    centre = (a + b) / 2.f - up * (thickness / 2);
    block->transform().SetRotation(glm::angleAxis(std::atan2(along.y, along.x), glm::vec3{0, 0, 1}));
  }
  block->transform().SetPosition({centre.x, centre.y, 0});
  auto* box = block->AddComponent<engine::BoxCollider2D>();
  box->SetSize({length, thickness});
  box->SetFriction(0.8f);
  auto* r = block->AddComponent<engine::SpriteRenderer>();
  r->SetSprite(sprite);
  r->drawMode = engine::SpriteDrawMode::Tiled;
  r->SetSize({length, thickness});
  r->sortingOrder = 0;
  // KeepObjectsInView skips an object with this marker unless it holds a WallSide, which is how
  // floors may run off the screen while walls may not.
  block->AddComponent<Floor>();
  return block;
}

}  // namespace ZEB
