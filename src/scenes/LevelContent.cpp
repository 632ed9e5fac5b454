#include "src/scenes/LevelContent.h"

#include <algorithm>

#include "engine/audio/ClipLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/Localization.h"
#include "engine/ui/Text.h"
#include "src/menus/NewSkinGetUI.h"
#include "src/menus/SoundHandlers.h"
#include "src/play/LevelEnd.h"
#include "src/play/animal/StretchAnimal.h"
#include "src/play/input/TutorialHand.h"
#include "src/play/kitty/Kitty.h"
#include "src/play/kitty/KittyManager.h"
#include "src/play/level/Data.h"
#include "src/play/level/LevelFile.h"
#include "src/play/level/LevelKinds.h"
#include "src/play/level/LevelManager.h"
#include "src/play/level/LevelSource.h"
#include "src/play/level/LevelText.h"
#include "src/play/levelend/ClearTimer.h"
#include "src/play/levelend/FailureCue.h"
#include "src/play/levelend/GameClearScreen.h"
#include "src/play/levelend/GameEndObserver.h"
#include "src/play/levelend/NextSceneLoadHandler.h"
#include "src/play/props/FlipBox.h"
#include "src/play/props/Floor.h"
#include "src/play/props/GoalBoxManager.h"
#include "src/play/props/WallSide.h"
#include "src/scenes/HintDrags.h"
#include "src/scenes/LevelFrame.h"
#include "src/scenes/MenuWidgets.h"
#include "src/scenes/SoundPlayers.h"
#include "src/scenes/WorldScenery.h"
#include "src/scenes/templates/KittyTemplates.h"
#include "src/scenes/templates/PropTemplates.h"
#include "src/scenes/templates/StretchAnimalTemplates.h"
#include "src/ui/fit/TouchSize.h"

namespace ZEB {
namespace {

using engine::GameObject;
namespace ui = engine::ui;
using menu::Label;
using menu::Outlined;
using menu::Picture;
using menu::UiObject;

const engine::Color kPanel{0.23f, 0.18f, 0.18f, 0.55f};

// A round control with an icon, on the house button.
GameObject* IconControl(const char* name, GameObject* parent, glm::vec2 anchor, glm::vec2 position, float size,
                        const char* icon, std::function<void()> action) {
  GameObject* go = UiObject(name, parent, anchor, position, {size, size});
  Picture(go, "ui_circle", menu::kOrange);
  Picture(UiObject("Icon", go, {0.5f, 0.5f}, {0, 0}, {size * 0.65f, size * 0.65f}), icon)->raycastTarget = false;
  menu::Button(go, std::move(action));
  go->AddComponent<KW::TouchSize>();
  return go;
}

// The scene-load handler and its blackout canvas, resting inactive and transparent.
NextSceneLoadHandler* BuildSceneLoadHandler() {
  GameObject* go = engine::CreateGameObject("NextSceneLoadHandler");
  auto* handler = go->AddComponent<NextSceneLoadHandler>();
  GameObject* canvasGo = engine::CreateGameObject("BlackoutCanvas", go);
  handler->canvas = menu::ScreenCanvas(canvasGo, 1000);
  GameObject* imageGo = menu::Fill("Blackout", canvasGo);
  handler->blackoutImage = Picture(imageGo, "ui_white", engine::Color(0, 0, 0, 0));
  imageGo->SetActive(false);
  canvasGo->SetActive(false);
  return handler;
}

void BuildClearScreen(GameObject* canvas, NextSceneLoadHandler* handler) {
  GameObject* go = menu::Fill("GameClearScreen", canvas);
  auto* clear = go->AddComponent<GameClearScreen>();
  clear->nextSceneLoadHandler = handler;

  GameObject* screen = menu::Fill("Screen", go);
  Picture(screen, "ui_white", kPanel)->raycastTarget = false;
  clear->screen = screen;
  Label(UiObject("Title", screen, {0.5f, 0.5f}, {0, 420}, {1000, 200}), 150, "CLEAR!", engine::Color::White());
  GameObject* record = UiObject("NewRecord", screen, {0.5f, 0.5f}, {0, 240}, {1000, 100});
  clear->newRecord = Label(record, 70, "<color=yellow>NEW RECORD!</color>", engine::Color::White());
  record->SetActive(false);
  clear->score = Label(UiObject("Score", screen, {0.5f, 0.5f}, {0, 120}, {1000, 120}), 90, "", engine::Color::White());
  // Every star of the level taken: a gold star with its words, under the time.
  GameObject* stars = UiObject("StarBadge", screen, {0.5f, 0.5f}, {0, -40}, {700, 150});
  Picture(UiObject("Star", stars, {0.5f, 0.5f}, {-240, 0}, {230, 230}), "star", menu::kGold)->raycastTarget = false;
  Label(UiObject("Text", stars, {0.5f, 0.5f}, {80, 0}, {520, 130}), 80, menu::T("ui/all_stars"), menu::kGold);
  clear->starBadge = stars;
  stars->SetActive(false);

  GameObject* buttons = UiObject("Buttons", screen, {0.5f, 0.5f}, {0, -320}, {1000, 260});
  clear->button = buttons;
  const engine::Ref<GameClearScreen> ref(clear);
  IconControl("Retry", buttons, {0.5f, 0.5f}, {-260, 0}, 220, "icon_retry", [ref] {
    if (ref) ref->RetryLevel();
  });
  GameObject* next = UiObject("Next", buttons, {0.5f, 0.5f}, {160, 0}, {440, 220});
  Picture(next, "ui_round_rect", menu::kOrange);
  Label(UiObject("Text", next, {0.5f, 0.5f}, {0, 0}, {440, 220}), 90, "NEXT", engine::Color::White());
  menu::Button(next, [ref] {
    if (ref) ref->GotoNextLevel();
  });
  buttons->SetActive(false);
  screen->SetActive(false);
}

// The level label and the clear timer at the top; retry (top right) and home (top left). The
// skin button comes with the level's menus.
void BuildHud(GameObject* canvas, NextSceneLoadHandler* handler) {
  // Narrow enough to stay between the corner controls.
  GameObject* levelGo = UiObject("LevelText", canvas, {0.5f, 1}, {0, -170}, {660, 130});
  // The labels over the sky carry a rim of the opposite lightness: they read on every sky.
  levelGo->AddComponent<LevelText>()->text = Outlined(Label(levelGo, 90), engine::Color::White(), 6);
  GameObject* timerGo = UiObject("ClearTimer", canvas, {0.5f, 1}, {0, -280}, {600, 90});
  timerGo->AddComponent<ClearTimer>()->display = Outlined(Label(timerGo, 64), menu::kInk, 5);

  const engine::Ref<NextSceneLoadHandler> ref(handler);
  IconControl("Retry", canvas, {1, 1}, {-150, -170}, 170, "icon_retry", [ref] {
    // A retry while the level is still being played (a failed level retries by itself).
    if (ref && !LevelEnd::HasEnded()) ref->BeginRetry(false);
  });
  IconControl("Home", canvas, {0, 1}, {150, -170}, 170, "icon_home", [ref] {
    if (ref) ref->BeginHomeScene();
  });

  GameObject* oops = UiObject("FailureCue", canvas, {0.5f, 0.5f}, {0, 260}, {900, 220});
  Outlined(Label(oops, 150, engine::Localization::Translate("ui/oops"), engine::Color::FromHex("#a01e22").value()),
           engine::Color::White(), 8);
  oops->SetActive(false);
  canvas->AddComponent<FailureCue>()->label = oops;
}

// Broken level files met one after the other since the last level that loaded.
int brokenInARow = 0;
// The variable's value is never used; initialising it registers the reset, so a new run starts
// counting from zero.
[[maybe_unused]] const bool kBrokenInARowResets = engine::Engine::AddRunStateReset([] { brokenInARow = 0; });

// The level that follows `name` in the scene list (level 1 after the last).
void MoveOnFrom(const std::string& sceneName) {
  const int count = engine::SceneManager::sceneCountInBuildSettings();
  const int first = Data::Ins() ? Data::Ins()->Level0001_BuildIndex : 2;
  // The count covers the whole scene list, including scenes that are not levels. With 5 scenes, 3
  // of them levels, five failures in a row each load another level and the sixth stops, so every
  // level has had a turn. Clearing the counter on stopping gives a later load a fresh series.
  if (++brokenInARow > count) {
    engine::Log::Error("no level of the game loads; staying on an empty level");
    brokenInARow = 0;
    return;
  }
  int next = engine::SceneManager::BuildIndexOf(sceneName) + 1;
  // With 12 scenes and the first level at index 2, the level at 11 yields 12, which is past the
  // end and becomes 2. A result below the first level is also sent there, so this never leads to
  // the splash or home scene.
  if (next < first || next >= count) next = first;
  engine::SceneManager::LoadScene(next);
}

// What the level kinds build with (src/play/level/LevelKinds.h): the level's stage, templates
// placed on it, static blocks in the world's look and the triggers that turn kittens.
struct LevelBuilder {
  GameObject* stage;
  std::string floorSprite, wallSprite;

  GameObject* Place(const char* templateName, float x, float y) {
    return engine::Templates::Instantiate(templateName, {x, y, 0}, glm::quat(1, 0, 0, 0), &stage->transform());
  }
  template <class T>
  static T* Component(GameObject* go) {
    return go ? go->GetComponent<T>() : nullptr;
  }
  static void FaceKitty(Kitty& kitty, bool walkLeft) { ZEB::FaceKitty(kitty, walkLeft); }
  GameObject* Block(glm::vec2 a, glm::vec2 b, float thickness, const std::string& sprite) {
    return BuildBlock(stage, a, b, thickness, sprite);
  }
  static void Turner(GameObject* wall, glm::vec2 centre, glm::vec2 size, bool walkLeft) {
    GameObject* go = engine::CreateGameObject(walkLeft ? "LeftSide" : "RightSide", wall);
    go->SetLayer(GOAL_BOX_LAYER);
    go->transform().SetPosition({centre.x, centre.y, 0});
    auto* trigger = go->AddComponent<engine::BoxCollider2D>();
    trigger->SetSize(size);
    trigger->SetIsTrigger(true);
    go->AddComponent<WallSide>()->WalkLeft = walkLeft;
  }
};

}  // namespace

// BuildLevelScene calls this for a refused file too, with a default LevelFile. It reads only the
// camera position and kill zone height, so it needs no level content.
void BuildLevelEnd(LevelFrame& frame, const LevelFile& level) {
  frame.managers->AddComponent<KittyManager>();
  frame.managers->AddComponent<GoalBoxManager>();
  NextSceneLoadHandler* handler = BuildSceneLoadHandler();

  // The kill zone: a trigger under the whole level.
  GameObject* zone = engine::CreateGameObject("GameEndObserver");
  // The box is 20 high and centred 10 below killZoneTop, which puts its upper edge exactly there:
  // a top of -8 gives a centre of -18 and a span from -28 to -8.
  zone->transform().SetPosition({level.camera.x, level.killZoneTop - 10, 0});
  auto* trigger = zone->AddComponent<engine::BoxCollider2D>();
  trigger->SetSize({200, 20});
  trigger->SetIsTrigger(true);
  zone->AddComponent<GameEndObserver>()->nextSceneLoadHandler = handler;

  GameObject* canvas = engine::CreateGameObject("HudCanvas");
  menu::ScreenCanvas(canvas, 10);
  BuildHud(canvas, handler);
  BuildClearScreen(canvas, handler);
  // The new-skin screen stands alone: the HUD and the clear screen go while it is open.
  if (frame.newSkinScreen) frame.newSkinScreen->hideObjects.emplace_back(canvas);
}

// The camera keeps every box, kitten, cat and wall of the level whole on screen.
void KeepObjectsInView(LevelFrame& frame, const LevelFile& level) {
  auto* fit = frame.camera ? frame.camera->GetComponent<DesignCameraFit>() : nullptr;
  if (!fit) return;
  float x0 = 1e9f, x1 = -1e9f;
  for (engine::Transform* child : frame.stage->transform().children()) {
    GameObject& go = child->gameObject();
    // Floors and ramps may run off the screen; walls, which turn the kittens, stay in view.
    if (go.GetComponent<Floor>() && !go.GetComponentInChildren<WallSide>()) continue;
    for (engine::SpriteRenderer* r : go.GetComponentsInChildren<engine::SpriteRenderer>()) {
      const engine::RectF b = r->LocalBounds();
      for (const float x : {b.x, b.xMax()}) {
        const float wx = r->transform().TransformPoint({x, b.y, 0}).x;
        x0 = std::min(x0, wx);
        x1 = std::max(x1, wx);
      }
    }
  }
  if (x0 <= x1) fit->KeepInView(x0, x1, level.camera.x);
}

void BuildLevelContent(LevelFrame& frame, const LevelFile& level, int world) {
  BuildWorldScenery(world, {level.camera.x, level.camera.y});
  if (WorldSkyIsDark(world))
    if (LevelText* label = engine::FindObjectOfType<LevelText>(); label && label->text)
      label->text->SetColor(engine::Color(1, 0.96f, 0.86f, 1));
  if (frame.camera) frame.camera->transform().SetPosition({level.camera.x, level.camera.y, -10});
  if (frame.music) frame.music->levelTrack = TrackOfWorld(level.world);
  if (frame.tutorialHand) {
    if (!level.showTutorialHand) frame.tutorialHand->SetActive(false);
    else if (level.tutorialHand)
      if (auto* hand = frame.tutorialHand->GetComponent<TutorialHand>()) {
        const glm::vec2 from{level.tutorialHand->x, level.tutorialHand->y};
        hand->SetPath(from, level.tutorialHandTo ? glm::vec2{level.tutorialHandTo->x, level.tutorialHandTo->y}
                                                 : from + TutorialHand::DEFAULT_DRAG);
      }
  }
  LevelBuilder builder{frame.stage, WorldFloorSprite(world), WorldWallSprite(world)};
  level_kinds::ForEach([&](auto kindOf) {
    using K = decltype(kindOf);
    if constexpr (level_kinds::IsList<K>)
      for (const auto& o : K::List(level)) K::Build(o, builder);
  });
  KeepObjectsInView(frame, level);
}

void BuildLevelScene(const std::string& levelName, engine::Scene scene) {
  ConfigurePlayLayers();
  LevelFile level;
  std::string error;
  const bool loaded = LevelSource::LoadForScene(levelName, level, error);
  if (!loaded) level = LevelFile{};
  LevelManager::CurrentLevelKey = loaded && !LevelSource::IsShipped() ? LevelSource::ContentKey(level) : "";
  LevelFrame frame = BuildLevelFrame();
  BuildLevelEnd(frame, level);
  if (!loaded) {
    engine::Log::Error("the level is refused: " + error);
    if (frame.tutorialHand) frame.tutorialHand->SetActive(false);
    MoveOnFrom(scene.name());
    return;
  }
  brokenInARow = 0;
  const int first = Data::Ins() ? Data::Ins()->Level0001_BuildIndex : 2;
  const int levelId = scene.buildIndex() - first + 1;
  // The level's own world; a level that names none takes the world of its place in the list.
  BuildLevelContent(frame, level, level.world >= 0 ? level.world : WorldOfLevel(levelId));
  GiveHintItsDrags(frame, level, levelName);
  PrepareLevelMusic(levelId + 1);  // the level after this one, while this one plays
}

void PrepareLevelMusic(int level) {
  if (!engine::ClipLibrary::MakesAhead()) return;  // headless runs never make a sound nobody hears
  if (level < 1 || LevelManager::IsLastScene(level - 1)) level = 1;
  const std::string name = engine::SceneManager::NameOfBuildIndex(LevelManager::ConvertAsBuildIndex(level));
  LevelFile file;
  std::string error;
  const LevelFile* read = LevelSource::HandedOver(name);  // a start's level, already read
  if (!read) {
    if (name.empty() || !LevelSource::Load(name, file, error)) return;  // a broken file is reported when it loads
    read = &file;
  }
  if (const std::string track = TrackOfWorld(read->world); !track.empty()) engine::ClipLibrary::Prepare(track);
}

// The order of the names becomes the level order, so scenes that precede the levels must be
// registered first. A result of 0 makes RegisterGame list the level built in code instead.
int RegisterLevelScenes() {
  int count = 0;
  for (const std::string& name : LevelSource::Names()) {
    // The name is captured by copy because the scene is built long after this loop has ended.
    engine::SceneManager::Register(name, [name](engine::Scene scene) { BuildLevelScene(name, scene); });
    ++count;
  }
  return count;
}

}  // namespace ZEB
