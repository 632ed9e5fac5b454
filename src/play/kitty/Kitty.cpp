/*
 * Keeps a kitten's direction, wheel motor, eyes and physics state in step from its registration to
 * its jump into a box. Collision callbacks only gather contact flags; Update() then uses them up
 * to decide whether the kitten must turn round. The goal box sequence comes in through End() and
 * the jump callbacks, which stop the bodies and change the eyes and sprites.
 */
#include "src/play/kitty/Kitty.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/services/Haptics.h"
#include "engine/tween/Tweens.h"
#include "src/framework/log/Assert.h"
#include "src/play/LevelEnd.h"
#include "src/play/SpriteDepthTools.h"
#include "src/play/kitty/KittyManager.h"
#include "src/play/level/Config.h"

namespace ZEB {

float Kitty::SpeedOf(SpeedMode mode) {
  const Data& data = Config();
  switch (mode) {
    case SpeedMode::Low: return data.kittySpeed_Low;
    case SpeedMode::High: return data.kittySpeed_High;
    case SpeedMode::Normal: break;
  }
  return data.kittySpeed_Normal;
}

// From BodyCollider the three steps lead through Shape and Colliders to the root. Adding or
// removing a level in the template breaks this lookup.
Kitty* Kitty::GetByCollider(const engine::Collider2D* collider) {
  if (!collider || !collider->IsAlive()) return nullptr;
  const engine::Transform* t = &collider->transform();
  for (int up = 0; up < 3; ++up) {
    t = t->parent();
    if (!t || !t->IsAlive()) return nullptr;
  }
  return t->gameObject().GetComponent<Kitty>();
}

engine::Rigidbody2D* Kitty::wheelBody() const {
  engine::WheelJoint2D* joint = wheelJoint.get();
  return joint ? joint->GetComponent<engine::Rigidbody2D>() : nullptr;
}

void Kitty::SetSpeed(SpeedMode value) {
  if (value == _speed) return;
  _speed = value;
  ResetSpeed();
}

void Kitty::Awake() {
  const Data& data = Config();
  if (!isBase || !data.isDogMode) return;
  // The dog-mode kitten takes this one's place and direction; this one never starts.
  replaced_ = true;
  // Deactivated before the copy is made, so the two do not stand active in the same place.
  gameObject().SetActive(false);
  engine::GameObject* copy = engine::Templates::Instantiate(data.kitty_dog, transform().position(),
                                                            glm::quat(1, 0, 0, 0), transform().parent());
  if (Kitty* k = copy ? copy->GetComponent<Kitty>() : nullptr) k->SetWalkLeft(_walkLeft, false);
}

void Kitty::Start() {
  if (replaced_) return;
  eyeHandler_ = std::make_unique<EyeHandler>(rightEye.get(), leftEye.get());
  KittyManager* manager = KittyManager::Ins();
  // A scene built without the level's managers is a fault of the scene, not a reason to crash.
  if (!manager)
    return Assert::UnReachable("Kitty \"" + gameObject().name() +
                               "\": its scene has no KittyManager; the kitten is not counted in the level");
  manager->Add(this);
  ResetSpeed();
  // The depth follows the count after this kitten is added: a count of 3 gives -0.3, which sets
  // the kittens apart in z.
  skinDepth_ = -0.1f * static_cast<float>(manager->Count());
  if (isSkin) ApplySkinDepth();
}

void Kitty::ApplySkinDepth() {
  glm::vec3 p = transform().localPosition();
  p.z = skinDepth_;
  transform().SetLocalPosition(p);
}

void Kitty::Update() {
  if (!hasStarted_) return;
  if (eyeHandler_) eyeHandler_->Tick();
  KittyHolder* h = aHolder();
  if (h && h->detector) h->detector->Tick();
  // Neither turn changes whether the kitten is still in play: asked once for both.
  const bool outOfPlay = (h && h->dead && h->dead->isDead) || hasJumpedIntoBox() || LevelEnd::HasEnded();
  TurnWhenWedged(engine::Time::deltaTime(), outOfPlay);
  TurnWhenStuck(engine::Time::deltaTime(), outOfPlay);
}

void Kitty::OnCollisionStay2D(const engine::Collision2D& collision) {
  if (!collision.collider || !collision.collider->CompareTag(Data::StretchBody_Tag)) return;
  // The normals point from the animal towards this kitten: downwards when the body lies on it.
  for (int i = 0; i < collision.contactCount; ++i) {
    const glm::vec2 normal = collision.GetContact(i).normal;
    if (normal.y < -0.5f) pressedByAnimal_ = true;
    TouchAnimal(normal);
  }
}

// One contact can set both flags: a normal of (0.7, 0.7) on a sloping body counts as standing and
// as a side, and standing then rules out the wall case in TurnWhenStuck().
void Kitty::TouchAnimal(glm::vec2 normal) {
  if (normal.y > 0.5f) standsOnAnimal_ = true;
  if (std::abs(normal.x) > 0.5f) againstAnimal_ = true;
}

// Progress is measured in x from where the count began, not from the last frame, so a slow creep
// adds up and restarts it once it passes 0.05. A frame without pressure from above restarts it as
// well.
void Kitty::TurnWhenWedged(float dt, bool outOfPlay) {
  const float x = transform().position().x;
  if (!pressedByAnimal_ || outOfPlay || std::abs(x - wedgedSinceX_) > WEDGED_PROGRESS) {
    wedgedSeconds_ = 0;
    wedgedSinceX_ = x;
  } else if ((wedgedSeconds_ += dt) >= WEDGED_SECONDS) {
    SetWalkLeft(!_walkLeft, false);
    wedgedSeconds_ = 0;
    // Both counters restart after a turn, here and in TurnWhenStuck(), so that the other check
    // does not soon turn the kitten back.
    stuckSeconds_ = 0;
  }
  pressedByAnimal_ = false;
}

void Kitty::TurnWhenStuck(float dt, bool outOfPlay) {
  const glm::vec2 at(transform().position());
  // Must be worked out before the flags are cleared on the next line, since they hold the contacts
  // gathered since the last update.
  heldByAnimalWall_ = againstAnimal_ && !standsOnAnimal_ && !IsInAir();
  againstAnimal_ = standsOnAnimal_ = false;
  // The distance covers both axes, so a kitten that falls or is lifted also counts as getting on.
  if (isEnemy || outOfPlay || heldByAnimalWall_ || glm::distance(at, stuckSince_) > STUCK_PROGRESS) {
    stuckSeconds_ = 0;
    stuckSince_ = at;
  } else if ((stuckSeconds_ += dt) >= STUCK_SECONDS) {
    SetWalkLeft(!_walkLeft, false);
    stuckSeconds_ = 0;
    wedgedSeconds_ = 0;
  }
}

// Changes only the size of the motor speed and keeps its sign, which holds the direction: negative
// rolls left. A speed of exactly 0 takes the negative sign.
void Kitty::ResetSpeed() {
  engine::WheelJoint2D* joint = wheelJoint.get();
  if (!joint) return;
  engine::JointMotor2D motor = joint->motor();
  const float s = motor.motorSpeed > 0 ? 1.f : -1.f;
  motor.motorSpeed = s * SpeedOf(_speed);
  joint->SetMotor(motor);
}

// Brings the flag, the mirrored sprites and the motor to the same direction. The correction shifts
// the root by 0.2 against the new direction, so a turn to the left moves it right.
void Kitty::SetWalkLeft(bool value, bool correction) {
  if (value == _walkLeft) return;
  _walkLeft = value;
  if (correction) {
    glm::vec3 p = transform().localPosition();
    p.x += value ? 0.2f : -0.2f;
    transform().SetLocalPosition(p);
  }
  if (engine::Transform* s = scaler.get()) {
    glm::vec3 scale = s->localScale();
    // The sign is checked first, so a scaler that already faces the right way is not mirrored
    // back.
    if ((value && scale.x > 0) || (!value && scale.x < 0)) {
      scale.x = -scale.x;
      s->SetLocalScale(scale);
    }
  }
  if (engine::WheelJoint2D* joint = wheelJoint.get()) {
    engine::JointMotor2D motor = joint->motor();
    if ((value && motor.motorSpeed > 0) || (!value && motor.motorSpeed < 0)) {
      motor.motorSpeed = -motor.motorSpeed;
      joint->SetMotor(motor);
    }
  }
}

void Kitty::SetIsInAir(bool value) {
  if (value == _isInAir) return;
  // The flag is stored even when the eyes must stay as they are, because TurnWhenStuck() reads it.
  _isInAir = value;
  if (hasJumpedIntoBox() || LevelEnd::HasEnded() || !eyeHandler_ || !eyeSO) return;
  eyeHandler_->TryApplyBoth(value ? &eyeSO->determination : &eyeSO->open);
}

void Kitty::SetSimulated(bool on) {
  if (rigidbody2D) rigidbody2D->SetSimulated(on);
  if (engine::Rigidbody2D* wheel = wheelBody()) wheel->SetSimulated(on);
}

void Kitty::Freeze() {
  engine::Tweens::Kill(&transform());
  SetSimulated(false);
}

void Kitty::Begin() {
  hasStarted_ = true;
  SetSimulated(true);
}

// Setting the flag marks the kitten as out of play, which stops both turn checks and the eye
// changes of SetIsInAir().
void Kitty::End() {
  jumpedIntoBox_ = true;
  for (engine::Rigidbody2D* body : {rigidbody2D.get(), wheelBody()}) {
    if (!body) continue;
    body->SetBodyType(engine::RigidbodyType2D::Static);
    body->SetSimulated(false);
  }
}

void Kitty::OnJumpStart() {
  if (eyeHandler_ && eyeSO) eyeHandler_->TryApplyBoth(&eyeSO->close);
  for (const auto& r : srArray) {
    if (!r) continue;
    r->gameObject().SetLayer(0);
    // The drop is relative, so this must run once per jump: an order of 25 becomes 6, and a second
    // call would lower it again.
    r->sortingOrder -= IN_BOX_ORDER_DROP;
  }
}

// An enemy dies on landing and keeps its sprites shown. Any other kitten is hidden here until
// StartFaceUp() shows it again.
void Kitty::OnJumpComplete() {
  SetWalkLeft(!_walkLeft, false);
  isInBox_ = true;
  engine::Haptics::Selection();
  KittyHolder* h = aHolder();
  if (isEnemy) {
    if (h && h->dead) h->dead->OnDead(false);
    return;
  }
  if (h && h->leg) h->leg->OnJumpAnimEnd();
  for (const auto& r : srArray)
    if (r) r->SetEnabled(false);
}

void Kitty::StartFaceUp() {
  if (eyeHandler_ && eyeSO) eyeHandler_->TryApplyBoth(&eyeSO->open);
  for (const auto& r : srArray)
    if (r) r->SetEnabled(true);
}

void Kitty::OnTiltNeckCutelyStart() {
  // After End() the bodies are static, so bringing them back into the simulation does not make the
  // kitten fall.
  SetSimulated(true);
  if (eyeHandler_ && eyeSO) eyeHandler_->TryApplyBoth(&eyeSO->close);
}

void Kitty::OnDead() {
  if (eyeHandler_ && eyeSO) eyeHandler_->TryApplyBoth(&eyeSO->scornful);
}

// Fills the list that Sort() and SetZ() work on, so it has to run before them.
void Kitty::SpriteRendererTest() {
  spriteTest_show = true;
  SpriteDepth::Collect(gameObject(), spriteTest_Array);
}

void Kitty::Sort() { SpriteDepth::SortByOrder(spriteTest_Array); }

void Kitty::SetZ(float c) { SpriteDepth::SpreadZ(spriteTest_Array, c); }

}  // namespace ZEB
