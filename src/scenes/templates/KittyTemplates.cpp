/*
 * Builds a kitten as two linked physics bodies with a separate tree of sprites on top. The root
 * body does not turn and is carried by a wheel on a motor, while the sprites hang below a scaler
 * that can be mirrored without touching the colliders. BuildKitty makes every variety from a
 * KittyLook, and the templates differ in that look alone. FaceKitty then sets walking direction,
 * mirroring and motor sign together, so that they agree.
 */
#include "src/scenes/templates/KittyTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/art/ProceduralArt.h"
#include "src/play/kitty/Kitty.h"
#include "src/play/kitty/Kitty_Wheel.h"
#include "src/play/level/Data.h"
#include "src/scenes/templates/TemplateParts.h"

namespace ZEB {
namespace {

using template_parts::Child;

using engine::GameObject;

// In front of the animals' heads (45 to 47) while walking and behind a goal box's front (53); a
// kitten's jump into a box takes them down by Kitty::IN_BOX_ORDER_DROP, in front of its back (25).
struct KittyOrder {
  // The tail and one pair of legs lie behind the body, the other pair in front of it. The eyes at
  // 52 are the highest and still stay below a goal box's front.
  enum { kTail = 48, kBackLegs = 48, kBody = 49, kFrontLegs = 50, kHead = 51, kEyes = 52 };
};

engine::SpriteRenderer* Sprite(Kitty& kitty, GameObject* go, const std::string& name, int order) {
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->SetSprite(name);
  r->sortingOrder = order;
  // All the kitten's sprites are made through this helper and so end up in srArray; one added in
  // another way would be missing from the kitten's own list.
  kitty.srArray.emplace_back(r);
  return r;
}

engine::CircleCollider2D* Circle(GameObject* go, float radius, glm::vec2 offset, bool trigger) {
  auto* c = go->AddComponent<engine::CircleCollider2D>();
  c->SetRadius(radius);
  c->SetOffset(offset);
  c->SetIsTrigger(trigger);
  return c;
}

}  // namespace

void ConfigurePlayLayers() {
  if (engine::LayerMask::LayerToName(GOAL_BOX_LAYER) != Data::GoalBox_LayerName)
    engine::LayerMask::SetLayerName(GOAL_BOX_LAYER, Data::GoalBox_LayerName);
  if (engine::LayerMask::LayerToName(DEAD_KITTY_LAYER).empty())
    engine::LayerMask::SetLayerName(DEAD_KITTY_LAYER, "DeadKitty");
  // A dead kitten falls or flies on through everything but the scenery.
  engine::Physics2D::SetLayerCollisionMask(DEAD_KITTY_LAYER, engine::LayerMask::Bit(0));
  // Layer 0 is left out so that dead kittens still meet the scenery. The loop ends before the dead
  // kittens' own layer, whose bit the mask above already lacks.
  for (int layer = 1; layer < DEAD_KITTY_LAYER; ++layer)
    engine::Physics2D::IgnoreLayerCollision(layer, DEAD_KITTY_LAYER, true);
}

void FaceKitty(Kitty& kitty, bool walkLeft) {
  kitty.InitWalkLeft(walkLeft);
  if (engine::Transform* s = kitty.scaler.get()) {
    glm::vec3 scale = s->localScale();
    // The sign is put on the absolute value, so repeated calls agree: facing left twice gives -1
    // both times and does not flip back.
    scale.x = walkLeft ? -std::abs(scale.x) : std::abs(scale.x);
    s->SetLocalScale(scale);
  }
  if (engine::WheelJoint2D* joint = kitty.wheelJoint.get()) {
    engine::JointMotor2D motor = joint->motor();
    // The size is kept but raised to at least 1, because a speed of 0 could not carry a direction:
    // 0 becomes -1 to the left and 1 to the right.
    motor.motorSpeed = (walkLeft ? -1.f : 1.f) * std::max(std::abs(motor.motorSpeed), 1.f);
    joint->SetMotor(motor);
  }
}

GameObject* BuildKitty(const KittyLook& look, engine::Transform* parent) {
  GameObject* root = engine::CreateGameObject(look.isEnemy ? "KittyEnemy" : "Kitty", parent);
  auto* body = root->AddComponent<engine::Rigidbody2D>();
  body->SetFreezeRotation(true);
  body->SetMass(1.f);
  // The body and the wheel further down both start outside the simulation, so the kitten hangs
  // still until both are switched on.
  body->SetSimulated(false);

  auto* kitty = root->AddComponent<Kitty>();
  kitty->isBase = look.isBase;
  kitty->isEnemy = look.isEnemy;
  kitty->rigidbody2D = body;
  kitty->eyeSO = engine::Resources::Load<EyeSO>(KITTY_EYES_ASSET);
  kitty->TrySetC();
  KittyHolder& holder = *kitty->aHolder();

  // Ground contact: a small trigger under the wheel, with its own detector.
  GameObject* detectorGo = Child("Detector", root, {0, -KITTY_STAND_HEIGHT, 0});
  // Its centre is level with the wheel's lowest point, 0.23 below the root, so it reaches 0.05
  // under the wheel and touches the floor the kitten stands on.
  Circle(detectorGo, 0.05f, {0, 0}, true);
  auto* detector = detectorGo->AddComponent<Kitty_Detector>();
  detector->SetOwner(kitty);
  holder.detector = detector;
  // The leg part that is filled in below through the holder comes from this call, so the call has
  // to stay ahead of it.
  kitty->Generate();  // the death and the legs on the root

  // The solid body and the "Kitty" trigger that props, boxes and animals meet.
  GameObject* shape = Child("Shape", Child("Colliders", root));
  // This circle spans from 0.08 below the root to 0.22 above it. Its underside stays 0.15 clear of
  // the floor, so on flat ground the wheel carries the kitten.
  auto* bodyCollider = Circle(Child("BodyCollider", shape), 0.15f, {0, 0.07f}, false);
  // Without friction the body slides along what it touches, and the grip is left to the wheel.
  bodyCollider->SetFriction(0.f);
  GameObject* trigger = Child("KittyTrigger", shape);
  trigger->SetTag(Data::Kitty_Tag);
  // A little larger than the solid body, 0.2 against 0.15, so others notice the kitten before its
  // solid body reaches them.
  Circle(trigger, 0.2f, {0, 0.02f}, true);

  // The wheel: its own body on a stiff wheel joint, driven by the motor.
  GameObject* wheelGo = Child("Wheel", root, {0, KITTY_WHEEL_RADIUS - KITTY_STAND_HEIGHT, 0});
  auto* wheel = wheelGo->AddComponent<engine::Rigidbody2D>();
  wheel->SetMass(0.3f);
  wheel->SetSimulated(false);
  auto* wheelCollider = Circle(Child("WheelCollider", Child("Shape", wheelGo)), KITTY_WHEEL_RADIUS, {0, 0}, false);
  // The wheel needs grip: without friction the motor would spin it on the spot.
  wheelCollider->SetFriction(1.f);
  auto* joint = wheelGo->AddComponent<engine::WheelJoint2D>();
  joint->SetConnectedBody(body);
  joint->SetSuspension({0.9f, 8.f, 90.f});
  // The speed of 1 is a start value; FaceKitty at the end keeps its size and gives it the sign of
  // the walking direction.
  joint->SetMotor({1.f, KITTY_MOTOR_TORQUE});
  kitty->wheelJoint = joint;
  wheelGo->AddComponent<Kitty_Wheel>()->kitty = kitty;

  // The look, mirrored by the scaler.
  GameObject* scaler = Child("Scaler", root);
  kitty->scaler = &scaler->transform();
  // For an enemy the coat in the look is ignored.
  const std::string coat = look.isEnemy ? "enemy" : look.coat;
  Sprite(*kitty, Child("Tail", scaler, {-0.16f, 0.04f, 0.01f}), "kitty_tail_" + coat, KittyOrder::kTail);
  Kitty_Leg& legs = *holder.leg;
  const float legX[4] = {0.06f, 0.11f, -0.1f, -0.05f};  // front pair first: they spread at the jump
  for (int i = 0; i < 4; ++i) {
    GameObject* leg = Child("Leg", scaler, {legX[i], -0.13f, 0});
    // The odd legs go in front of the body and the even ones behind it, so the front pair and the
    // back pair each have a near and a far leg.
    const int order = i % 2 ? KittyOrder::kFrontLegs : KittyOrder::kBackLegs;
    Sprite(*kitty, Child("LegSprite", leg, {0, -0.04f, 0}), "kitty_leg_" + coat, order);
    legs.looks.emplace_back(&leg->transform());
  }
  legs.intervalMaxSin = 0.45f;
  legs.swingMaxSin = 22.f;
  legs.divide = 2;
  Sprite(*kitty, Child("BodySprite", scaler, {0, -0.04f, 0}), "kitty_body_" + coat, KittyOrder::kBody);
  GameObject* neck = Child("NeckPoint", scaler, {0.1f, 0.02f, 0});
  kitty->neckPoint = &neck->transform();
  // The head hangs from the neck point and the eyes from the head, so moving the neck point takes
  // them all along.
  GameObject* head = Child("Head", neck, {0.03f, 0.1f, 0});
  Sprite(*kitty, head, "kitty_head_" + coat, KittyOrder::kHead);
  for (bool right : {true, false}) {
    GameObject* eye = Child(right ? "RightEye" : "LeftEye", head, {right ? 0.065f : -0.065f, -0.01f, 0});
    eye->transform().SetLocalScale({0.4f, 0.4f, 1});
    engine::SpriteRenderer* r = Sprite(*kitty, eye, "eye_open", KittyOrder::kEyes);
    (right ? kitty->rightEye : kitty->leftEye) = r;
  }
  // Comes last because FaceKitty skips a scaler or joint that is not set yet. Each kitten
  // therefore leaves here facing right.
  FaceKitty(*kitty, false);
  return root;
}

void RegisterKittyTemplates() {
  engine::Templates::Register(KITTY_TEMPLATE, [](engine::Transform* p) { return BuildKitty({"0", true, false}, p); });
  engine::Templates::Register(KITTY_ENEMY_TEMPLATE, [](engine::Transform* p) {
    return BuildKitty({"enemy", false, true}, p);
  });
  // One kitten a skin, in the coat of its cat.
  for (int coat = 0; coat < engine::ProceduralArt::SkinCount(); ++coat) {
    // A fresh string for each turn of the loop, copied into the lambda, which may run long after
    // the loop is over.
    const std::string c = std::to_string(coat);
    engine::Templates::Register("Kitty_" + c, [c](engine::Transform* p) { return BuildKitty({c, false, false}, p); });
  }
  const Data* data = Data::Ins();
  // The name is settled here, at registration: the one in Data if it has one, otherwise
  // "Dog/Puppy". A later change in Data does not rename the template.
  const std::string puppy = data && !data->kitty_dog.empty() ? data->kitty_dog : "Dog/Puppy";
  engine::Templates::Register(puppy, [](engine::Transform* p) { return BuildKitty({"3", false, false}, p); });
}

}  // namespace ZEB
