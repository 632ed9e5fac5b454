/*
 * Builds the level's props, each as a root with a trigger that kittens can enter and child objects
 * for what is seen. The roots share the goal box layer and stand at floor height, with sprites and
 * triggers raised above them. Effects are built along with their prop but left switched off, and
 * the prop's component gets a pointer to show them later. The builders are registered under the
 * template names, which is how a level gets its props.
 */
#include "src/scenes/templates/PropTemplates.h"

#include "engine/audio/ClipLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/audio/CustomAudioSourceComponent.h"
#include "src/play/props/ExplodeBox.h"
#include "src/play/props/FlipBox.h"
#include "src/play/props/GoalBox.h"
#include "src/play/props/Star.h"
#include "src/scenes/templates/KittyTemplates.h"
#include "src/scenes/templates/TemplateParts.h"

namespace ZEB {
namespace {

using template_parts::Child;
using template_parts::Sprite;

using engine::GameObject;

// The effect object sounds `key` each time it is shown (the marker plays when it is enabled).
void SoundOnShow(GameObject* effect, const char* key) {
  effect->AddComponent<KW::MirafuSE01>()->audioSourceKey.keyName = key;
}

engine::BoxCollider2D* Trigger(GameObject* go, glm::vec2 size, glm::vec2 offset) {
  auto* box = go->AddComponent<engine::BoxCollider2D>();
  box->SetSize(size);
  box->SetOffset(offset);
  box->SetIsTrigger(true);
  return box;
}

// A label standing in the world: a world-space canvas of 100 × 100 units at a hundredth scale,
// drawn over the animals' heads (45 to 47) and the walking kittens (48 to 52).
engine::ui::Text* WorldLabel(GameObject* parent, glm::vec3 local, float fontSize) {
  GameObject* canvasGo = Child("Label", parent, local);
  // The scale turns the canvas's 100 units into 1 world unit, so font sizes read as hundredths: 54
  // is a little over half a unit.
  canvasGo->transform().SetLocalScale({0.01f, 0.01f, 1});
  auto* canvas = canvasGo->AddComponent<engine::ui::Canvas>();
  canvas->renderMode = engine::ui::RenderMode::WorldSpace;
  // The same order as a goal box's front. The box's label also stands nearer the camera than that
  // front, at z -0.05 against -0.02.
  canvas->sortingOrder = 53;
  // The label is for reading alone and takes no part in handling touches, so a drag that starts on
  // it is not caught here.
  canvas->receivesEvents = false;
  engine::ui::EnsureRectTransform(*canvasGo)->SetSizeDelta({100, 100});
  GameObject* textGo = Child("Text", canvasGo);
  auto* rect = engine::ui::EnsureRectTransform(*textGo);
  rect->Stretch();
  auto* text = textGo->AddComponent<engine::ui::Text>();
  text->fontSize = fontSize;
  text->fontStyle = engine::ui::FontStyle::Bold;
  text->alignment = engine::ui::TextAnchor::MiddleCenter;
  // A number too wide for the canvas runs over its edges in one line and does not wrap.
  text->horizontalOverflow = engine::ui::Text::HorizontalWrapMode::Overflow;
  text->raycastTarget = false;
  return text;
}

}  // namespace

GameObject* BuildGoalBox(engine::Transform* parent) {
  GameObject* root = engine::CreateGameObject("GoalBox", parent);
  // The trigger is on the root itself, so this layer decides what it meets. ConfigurePlayLayers
  // cuts it off from dead kittens, which therefore pass the props without setting them off.
  root->SetLayer(GOAL_BOX_LAYER);
  auto* box = root->AddComponent<GoalBox>();
  // The kittens jump in over the back wall and vanish behind the front. The front and its number
  // lie over everything else of the level, a cat's head and the kittens walking by too, so that
  // no drag hides a box.
  Sprite(Child("Back", root, {0, 0.28f, 0.02f}), "goalbox_back", 25);
  Sprite(Child("Front", root, {0, 0.28f, -0.02f}), "goalbox_front", 53);
  // Raised by half its height, so the trigger starts at the root's floor level and ends 0.9 above
  // it.
  Trigger(root, {0.95f, 0.9f}, {0, 0.45f});
  // A child of the box, so the place where jumps end moves along when the box is moved.
  box->jumpEndPoint = &Child("JumpEndPoint", root, {0, 0.22f, 0})->transform();
  box->jumpDuration = 0.55f;
  box->jumpDy = 0.9f;
  box->faceUpDWidth = 0.32f;
  box->jumpInCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  // Slow at first, then steep: at 0.6 of the time the curve has reached 0.1, and the other 0.9
  // follows in the last 0.4.
  box->jumpInCurve_Scale = engine::AnimationCurve({{0, 0, 0, 0}, {0.6f, 0.1f, 0.5f, 0.5f}, {1, 1, 3, 0}});
  box->maxKittyNumber = WorldLabel(root, {0, 0.36f, -0.05f}, 54);
  return root;
}

GameObject* BuildFlipBox(engine::Transform* parent) {
  GameObject* root = engine::CreateGameObject("FlipBox", parent);
  root->SetLayer(GOAL_BOX_LAYER);
  root->AddComponent<FlipBox>();
  Sprite(Child("Sprite", root, {0, 0.3f, 0}), "flipbox", 24);
  Trigger(root, {0.45f, 0.55f}, {0, 0.3f});
  return root;
}

GameObject* BuildExplodeBox(engine::Transform* parent) {
  GameObject* root = engine::CreateGameObject("ExplodeBox", parent);
  root->SetLayer(GOAL_BOX_LAYER);
  auto* box = root->AddComponent<ExplodeBox>();
  Sprite(Child("Sprite", root, {0, 0.3f, 0}), "explodebox", 24);
  Trigger(root, {0.5f, 0.55f}, {0, 0.28f});
  GameObject* effect = Child("Explosion", root, {0, 0.35f, -0.1f});
  // The effect's orders of 60 and 59 lie above the goal box's front and the labels at 53, so an
  // explosion is not hidden behind them.
  Sprite(effect, "explosion", 60);
  Sprite(Child("Smoke", effect, {0.1f, 0.2f, 0}), "smoke", 59);
  SoundOnShow(effect, engine::clips::kExplosion);
  // Smoke and sound belong to this one object, so switching it on brings picture, smoke and sound
  // together.
  effect->SetActive(false);
  box->explodeEffect = &effect->transform();
  return root;
}

GameObject* BuildStar(engine::Transform* parent) {
  GameObject* root = engine::CreateGameObject("Star", parent);
  root->SetLayer(GOAL_BOX_LAYER);
  auto* star = root->AddComponent<Star>();
  Sprite(Child("Glow", root, {0, 0.3f, 0.01f}), "star_glow", 22);
  Sprite(Child("Sprite", root, {0, 0.3f, 0}), "star", 23);
  auto* trigger = root->AddComponent<engine::CircleCollider2D>();
  // A circle of 0.22 around the sprite's centre, from 0.08 to 0.52 above the root, so it does not
  // reach down to the floor.
  trigger->SetRadius(0.22f);
  trigger->SetOffset({0, 0.3f});
  trigger->SetIsTrigger(true);
  GameObject* effect = Child("Sparkle", root, {0, 0.3f, -0.1f});
  Sprite(effect, "sparkle", 61);
  SoundOnShow(effect, engine::clips::kStarGet);
  // Switched off after its sprite and sound are in place; the star reaches it through the pointer
  // set next.
  effect->SetActive(false);
  star->effect = &effect->transform();
  return root;
}

// The builders take the parent alone and keep no state between calls, so each call makes a
// separate prop.
void RegisterPropTemplates() {
  engine::Templates::Register(GOAL_BOX_TEMPLATE, BuildGoalBox);
  engine::Templates::Register(FLIP_BOX_TEMPLATE, BuildFlipBox);
  engine::Templates::Register(EXPLODE_BOX_TEMPLATE, BuildExplodeBox);
  engine::Templates::Register(STAR_TEMPLATE, BuildStar);
}

}  // namespace ZEB
