#include "src/scenes/templates/StretchAnimalTemplates.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/art/ProceduralArt.h"
#include "src/play/animal/StretchAnimal.h"
#include "src/play/animal/StretchAnimal_Eye.h"
#include "src/play/animal/StretchAnimal_Face.h"
#include "src/play/animal/StretchAnimal_Legs.h"
#include "src/play/eye/EyeSO.h"
#include "src/play/input/FingerDetector.h"
#include "src/play/level/Data.h"
#include "src/scenes/templates/TemplateParts.h"

namespace ZEB {
namespace {

using template_parts::Child;
using template_parts::Sprite;

using engine::GameObject;
using engine::Transform;

// Drawing order of the animal's parts, back to front. The body lies over the props' backs (a
// goal box's back 25, flip and explode boxes 24) and under the kittens (29 to 33), which walk on
// it; the head is in front of everything of the level but the kittens and a goal box's front (53).
struct AnimalOrder {
  enum { kTail = 26, kFrontLegs = 26, kBody = 27, kBackLeg = 28, kHead = 45, kEars = 46, kEyes = 47 };
};

std::string Part(const StretchAnimalLook& look, const char* part) {
  return look.coat == "dog" ? std::string("dog_") + part : std::string("cat_") + part + "_" + look.coat;
}

// One eye: its renderer, and over it the trigger zone that counts the kittens touching it.
engine::SpriteRenderer* Eye(GameObject* adjustor, StretchAnimal_Face* face, bool right) {
  GameObject* eye = Child(right ? "RightEye" : "LeftEye", adjustor, {right ? 0.17f : -0.17f, 0.02f, 0});
  engine::SpriteRenderer* r = Sprite(eye, "eye_open", AnimalOrder::kEyes);
  GameObject* zone = Child(right ? "RightEyeZone" : "LeftEyeZone", eye);
  auto* trigger = zone->AddComponent<engine::CircleCollider2D>();
  trigger->SetRadius(0.16f);
  trigger->SetIsTrigger(true);
  auto* e = zone->AddComponent<StretchAnimal_Eye>();
  e->isRight = right;
  e->owner = face;
  return r;
}

}  // namespace

GameObject* BuildStretchAnimal(const StretchAnimalLook& look, Transform* parent) {
  const bool dog = look.coat == "dog";
  GameObject* root = engine::CreateGameObject(dog ? "StretchDog" : "StretchCat", parent);
  auto* body = root->AddComponent<engine::Rigidbody2D>();
  body->SetBodyType(engine::RigidbodyType2D::Kinematic);

  auto* animal = root->AddComponent<StretchAnimal>();
  animal->isBase = look.isBase;
  animal->isEnemy = look.isEnemy;
  animal->eyeSo = engine::Resources::Load<EyeSO>(STRETCH_EYES_ASSET);
  animal->minMaxWidth = STRETCH_DEFAULT_MIN_MAX;
  animal->spriteHeightDecrese = 0.08f;
  animal->limitMin = 0.02f;
  animal->Generate();
  StretchAnimal_Holder& holder = *animal->aHolder();

  // The body axis, turned by the angle: the solid capsule, the sprite and the two end points.
  GameObject* axis = Child("Body", root);
  axis->SetTag(Data::StretchBody_Tag);
  auto* capsule = axis->AddComponent<engine::CapsuleCollider2D>();
  capsule->SetDirection(engine::CapsuleDirection2D::Horizontal);
  capsule->SetFriction(0.8f);
  animal->capsuleCollider = capsule;

  GameObject* sprite = Child("BodySprite", axis);
  animal->bodySprite = Sprite(sprite, Part(look, "body"), AnimalOrder::kBody);
  animal->bodySprite->drawMode = engine::SpriteDrawMode::Tiled;

  GameObject* bottom = Child("BottomPoint", axis);
  animal->bottomPoint = &bottom->transform();
  GameObject* tail = Child("Tail", bottom, {-0.18f, 0.12f, 0});
  Sprite(tail, Part(look, "tail"), AnimalOrder::kTail);
  tail->transform().SetLocalScale({-1, 1, 1});

  GameObject* top = Child("TopPoint", axis);
  animal->topPoint = &top->transform();
  GameObject* neck = Child("Neck", top);
  animal->neck = &neck->transform();
  GameObject* head = Child("Head", neck, {0, 0.18f, 0});
  animal->head = &head->transform();
  Sprite(Child("HeadSprite", head), Part(look, "head"), AnimalOrder::kHead);
  if (dog) {
    Sprite(Child("LeftEar", head, {-0.34f, 0.26f, 0}), "dog_ear", AnimalOrder::kEars);
    Sprite(Child("RightEar", head, {0.34f, 0.26f, 0}), "dog_ear", AnimalOrder::kEars);
  }

  // The finger collider: a trigger box along the body, a little taller than it, which the
  // kittens' "Kitty" triggers meet while they stand on the body.
  GameObject* finger = Child("Finger", root);
  auto* box = finger->AddComponent<engine::BoxCollider2D>();
  box->SetIsTrigger(true);
  box->SetSize({1, Data::Ins() ? Data::Ins()->bodyHeight + 0.2f : 0.874f});
  animal->colliderForFinger = box;
  finger->AddComponent<FingerDetector>()->owner = animal;

  // The face: the adjustor that kittens push down, the eyes and their zones, and the mount of
  // the front legs.
  StretchAnimal_Face& face = *holder.face;
  GameObject* adjustor = Child("Adjustor", head);
  face.adjustor = &adjustor->transform();
  face.rightEyeRenderer = Eye(adjustor, &face, true);
  face.leftEyeRenderer = Eye(adjustor, &face, false);
  face.dyOnKitty = -0.08f;
  face.dxOnKitty = 0.12f;
  face.ease = 0.25f;
  GameObject* mount = Child("LegAdjustor", head, {0, -0.3f, 0});
  face.legAdjustor = &mount->transform();

  // Front legs: each a small body hanging on a hinge from its point under the head; the
  // visible leg is a child that the angle of the body turns.
  StretchAnimal_FrontLeg& front = *holder.frontLeg;
  const float legX[2] = {-0.14f, 0.12f};
  for (int k = 0; k < 2; ++k) {
    GameObject* point = Child(k == 0 ? "LegPoint0" : "LegPoint1", mount, {legX[k], 0, 0});
    GameObject* legBody = Child(k == 0 ? "FrontLeg0" : "FrontLeg1", root);
    auto* rb = legBody->AddComponent<engine::Rigidbody2D>();
    rb->SetMass(0.05f);
    rb->SetAngularDrag(4.f);
    auto* hinge = legBody->AddComponent<engine::HingeJoint2D>();
    hinge->SetConnectedBody(body);
    hinge->SetAutoConfigureConnectedAnchor(false);
    hinge->SetUseLimits(true);
    hinge->SetLimits({-25.f, 25.f});
    GameObject* lookGo = Child("Look", legBody);
    Sprite(lookGo, Part(look, "leg_front"), AnimalOrder::kFrontLegs);
    front.looks.emplace_back(&lookGo->transform());
    front.rigidbody2Ds.emplace_back(rb);
    front.legPoints.emplace_back(&point->transform());
    front.hingeJoint2Ds.emplace_back(hinge);
  }
  front.intervalMaxSin = 0.35f;
  front.swingMaxSin = 35.f;
  front.swingBaseSin = -20.f;

  GameObject* backLeg = Child("BackLeg", root, {0, 0, -0.01f});
  Sprite(backLeg, Part(look, "leg_back"), AnimalOrder::kBackLeg);
  holder.backLeg->leg = &backLeg->transform();
  return root;
}

void RegisterStretchAnimalTemplates() {
  engine::Templates::Register(STRETCH_CAT_TEMPLATE, [](Transform* parent) {
    return BuildStretchAnimal({"0", true, false}, parent);
  });
  engine::Templates::Register(STRETCH_CAT_ENEMY_TEMPLATE, [](Transform* parent) {
    return BuildStretchAnimal({"enemy", false, true}, parent);
  });
  for (int skin = 0; skin < engine::ProceduralArt::SkinCount(); ++skin) {
    const std::string coat = std::to_string(skin);
    engine::Templates::Register("StretchCat_" + coat, [coat](Transform* parent) {
      return BuildStretchAnimal({coat, false, false}, parent);
    });
  }
  // The dog of dog mode, under the name the configuration gives it.
  const Data* data = Data::Ins();
  const std::string dogName = data && !data->sa_dog.empty() ? data->sa_dog : "Dog/StretchDog";
  engine::Templates::Register(dogName, [](Transform* parent) {
    return BuildStretchAnimal({"dog", false, false}, parent);
  });
}

}  // namespace ZEB
