/*
 * Turns a finger's drag into a stretching animal. OnHold and TickHolding move the wanted drag
 * vector, actualPosition, in world units; PhysicsTick eases displayPosition towards it and derives
 * the length, the angle and then the body, colliders, head, neck, face and legs from that eased
 * vector. Flip skips the easing and sets the shortest body in a given direction at once. Trigger
 * contacts with a kitten are passed to the kitten's own parts, and an enemy animal kills on entry.
 */
#include "src/play/animal/StretchAnimal.h"

#include <glm/vector_relational.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "src/framework/log/Assert.h"
#include "src/play/SpriteDepthTools.h"
#include "src/play/animal/StretchAnimalManager.h"
#include "src/play/animal/StretchAnimal_Face.h"
#include "src/play/animal/StretchAnimal_Legs.h"
#include "src/play/eye/EyeSO.h"
#include "src/play/kitty/Kitty.h"
#include "src/play/level/Config.h"

namespace ZEB {
namespace {

glm::quat RotationZ(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)); }

bool IsKittyTrigger(const engine::Collider2D* c) { return c && c->isTrigger() && c->CompareTag(Data::Kitty_Tag); }

// Into [0, 360).
float Wrap360(float x) { return x - 360.f * std::floor(x / 360.f); }
// Into (-180, 180].
float WrapSigned(float x) {
  // The signed form gives the shorter way round: -340 becomes 20, and 190 becomes -170.
  float w = Wrap360(x);
  return w > 180.f ? w - 360.f : w;
}

}  // namespace

// The body reaches half its height behind the pivot, so that its round end turns about it. With
// width 4 and h 1 the centre o is 1.5, the sprite spans -0.5 to 3.5, and topPointX is 3.5. A body
// shorter than its height stays centred on the pivot, with o at 0. The height shrinks as the width
// grows, unless the width range is zero.
StretchBodyGeometry StretchBodyGeometry::Compute(float width, float angle, glm::vec2 minMaxWidth,
                                                 float spriteHeightDecrese, float cpslHeightCoeff, float bodyHeight,
                                                 float colliderExtension) {
  StretchBodyGeometry g;
  const float range = minMaxWidth.y - minMaxWidth.x;
  const float h = bodyHeight - (range != 0 ? spriteHeightDecrese * width / range : 0.f);
  const float o = std::max(width / 2 - h / 2, 0.f);
  g.drawnHeight = h;
  g.flipSign = (angle < 90 || angle > 270) ? 1.f : -1.f;
  g.capsuleSize = {width + colliderExtension, h * cpslHeightCoeff};
  g.capsuleOffset = {o + 0.5f * colliderExtension, 0};
  g.fingerWidth = width;
  g.fingerOffset = {o, 0};
  g.spriteSize = {std::max(width, h), h};
  g.spriteX = o;
  g.topPointX = width - h / 2;
  return g;
}

void StretchAnimal::Awake() {
  const Data& data = Config();
  if (isBase && data.isDogMode) {
    // The dog takes this animal's place and facing; this one never reaches its first frame.
    gameObject().SetActive(false);
    engine::GameObject* dog = engine::Templates::Instantiate(data.sa_dog, transform().position(), glm::quat(1, 0, 0, 0),
                                                             transform().parent());
    if (StretchAnimal* copy = dog ? dog->GetComponent<StretchAnimal>() : nullptr) copy->Flip(isDefaultRight_);
    return;
  }
  RecordOffset();
}

// The offset is taken once, before RefreshBody first writes the sprite's y; a later reading could
// pick up the mirrored value. RefreshBody calls this as well, since Flip can come before Awake has
// recorded it.
void StretchAnimal::RecordOffset() {
  if (offsetRecorded_) return;
  offsetRecorded_ = true;
  if (bodySprite) defaultOffsetY = bodySprite->transform().localPosition().y;
}

void StretchAnimal::Start() {
  StretchAnimalManager* manager = StretchAnimalManager::Ins();
  if (!manager)
    return Assert::UnReachable("StretchAnimal \"" + gameObject().name() +
                               "\": its scene has no StretchAnimalManager; the animal does not move");
  manager->Add(this);
  // Animals get depths 0.01 apart as the manager's count grows: a count of 3 gives 0.03.
  defaultZ = 0.01f * static_cast<float>(manager->Count());
  ResetZ();
  RefreshFace();
}

void StretchAnimal::OnHold(const glm::vec3& pointer) {
  holding_ = true;
  prev = pointer;
}

// Adds only the movement since the last call, so grabbing the animal anywhere does not make the
// head jump. OnHold must have set prev first.
void StretchAnimal::TickHolding(const glm::vec3& pointer) {
  const glm::vec2 d{pointer.x - prev.x, pointer.y - prev.y};
  actualPosition += d * WorldUnitsPerPixel();
  prev = pointer;
  KeepHeadInView();
}

void StretchAnimal::KeepHeadInView() {
  const engine::Camera* cam = engine::Camera::main();
  if (!cam || engine::Screen::height() <= 0) return;
  const float halfH = cam->orthographicSize;
  const float halfW =
      halfH * static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
  const glm::vec2 centre(cam->transform().position());
  const glm::vec2 lo = centre - glm::vec2(halfW, halfH) + HEAD_VIEW_MARGIN;
  const glm::vec2 hi = centre + glm::vec2(halfW, halfH) - HEAD_VIEW_MARGIN;
  // A view smaller than its two margins leaves no room for the head, so the drag is left alone.
  if (lo.x > hi.x || lo.y > hi.y) return;
  // The head hangs at the drag vector's end, or nearer at the longest stretch: the stretch stops
  // at the view's edge, in the direction dragged.
  const glm::vec2 pivot(transform().position());
  // With the pivot itself outside the view, the fractions below could turn negative and reverse
  // the drag.
  if (glm::any(glm::lessThan(pivot, lo)) || glm::any(glm::greaterThan(pivot, hi))) return;
  const float length = glm::length(actualPosition);
  if (length < 1e-6f) return;
  // The wanted vector may be longer than the animal can stretch, so the test uses the length that
  // can be shown.
  const glm::vec2 reach = actualPosition * (std::min(length, std::max(minMaxWidth.x, minMaxWidth.y)) / length);
  float t = 1;  // of `reach` that stays in the view
  for (int axis = 0; axis < 2; ++axis) {
    // With the pivot at 0, the edge at 3 and a reach of 4, t is 0.75. The smaller fraction of both
    // axes wins, which keeps the direction.
    if (pivot[axis] + reach[axis] > hi[axis]) t = std::min(t, (hi[axis] - pivot[axis]) / reach[axis]);
    if (pivot[axis] + reach[axis] < lo[axis]) t = std::min(t, (lo[axis] - pivot[axis]) / reach[axis]);
  }
  if (t < 1) actualPosition = reach * t;
}

float StretchAnimal::WorldUnitsPerPixel() {
  // Through the camera, so that the head follows the finger on every screen shape (the camera
  // shows more world across a landscape screen than the design's width).
  if (const engine::Camera* cam = engine::Camera::main(); cam && engine::Screen::height() > 0)
    return 2 * cam->orthographicSize / static_cast<float>(engine::Screen::height());
  const Data& data = Config();
  return data.inputStretchCoeff * data.baseScreenWidth / static_cast<float>(engine::Screen::width());
}

void StretchAnimal::PhysicsTick() {
  // Each tick closes a fixed share of the gap: at an ease of 0.5, a gap of 4 becomes 2, then 1.
  displayPosition += (actualPosition - displayPosition) * Config().inputStretch_Ease;
  RefreshLooks();
}

void StretchAnimal::RefreshLooks() {
  RefreshRigidbody();
  RefreshFace();
  RefreshLegs();
}

// The order matters: the body is built from the width and angle that the two calls before it
// store.
void StretchAnimal::RefreshRigidbody() {
  RefreshWidth();
  RefreshAngle();
  RefreshBody();
}

void StretchAnimal::RefreshWidth() {
  const float m = glm::length(displayPosition);
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
  // not allow.
  width_ = std::clamp(m, minMaxWidth.x, std::max(minMaxWidth.x, minMaxWidth.y));
  // Too long: cut the shown vector back; too short stays as it is (only the length is raised).
  if (m > width_) displayPosition *= width_ / m;
  const float range = minMaxWidth.y - minMaxWidth.x;
  // Goes from 0 at the shortest to 1 at the longest: a width of 3 between 1 and 5 gives 0.5.
  widthRatio_ = range > 0 ? (width_ - minMaxWidth.x) / range : 0.f;
}

void StretchAnimal::RefreshAngle() {
  // A vector this short has no usable direction, so the animal faces its default side.
  if (glm::dot(displayPosition, displayPosition) < 1e-10f) {
    angle_ = isDefaultRight_ ? 0.f : 180.f;
  } else {
    const float target = glm::degrees(std::atan2(displayPosition.y, displayPosition.x));
    // Capped at 1 so that a long frame cannot turn past the target. At 0.02 seconds t is 0.4: from
    // 350 towards 10 degrees the turn is 0.4 * 20, giving 358.
    const float t = std::min(20.f * engine::Time::deltaTime(), 1.f);
    angle_ = Wrap360(angle_ + t * WrapSigned(target - angle_));
  }
  // Measures how upright the body is, against the nearer vertical: 0 when level, 0.5 at 45
  // degrees, 1 at 90 or 270.
  const float T = angle_ < 180 ? 90.f : 270.f;
  vAngleRatio_ = 1 - std::abs(T - angle_) / 90.f;
  FaceHead(angle_ < 90 || angle_ >= 270);
}

void StretchAnimal::FaceHead(bool right) {
  if (!head) return;
  const Data& data = Config();
  engine::Transform& h = *head;
  glm::vec3 scale = h.localScale();
  scale.x = right ? 1.f : -1.f;
  h.SetLocalScale(scale);
  glm::vec3 p = h.localPosition();
  p.x = right ? data.facePosition_Right : 0.5f * data.facePosition_Left;
  h.SetLocalPosition(p);
}

void StretchAnimal::RefreshBody() {
  RecordOffset();
  const Data& data = Config();
  const StretchBodyGeometry g = StretchBodyGeometry::Compute(
      width_, angle_, minMaxWidth, spriteHeightDecrese, cpslHeightCoeff, data.bodyHeight, data.bodyColliderExtension);
  const glm::quat R = bodyTurn_.Of(angle_, RotationZ);
  if (capsuleCollider) {
    capsuleCollider->SetSize(g.capsuleSize);
    capsuleCollider->SetOffset(g.capsuleOffset);
    capsuleCollider->transform().SetLocalRotation(R);
  }
  if (colliderForFinger) {
    // The finger's collider follows the length but keeps its own height, unlike the capsule.
    colliderForFinger->SetSize({g.fingerWidth, colliderForFinger->size().y});
    colliderForFinger->SetOffset(g.fingerOffset);
    colliderForFinger->transform().SetLocalRotation(R);
  }

  const float s = g.flipSign;
  if (bodySprite) {
    bodySprite->SetSize(g.spriteSize);
    engine::Transform& t = bodySprite->transform();
    // A body pointing left is turned by more than 90 degrees and would show upside down; the y
    // scale of -1 rights it, and the offset must change sign with it.
    t.SetLocalPosition({g.spriteX, s * defaultOffsetY, t.localPosition().z});
    t.SetLocalScale({t.localScale().x, s, t.localScale().z});
  }
  if (topPoint) {
    glm::vec3 p = topPoint->localPosition();
    p.x = g.topPointX;
    topPoint->SetLocalPosition(p);
  }
  for (engine::Transform* t : {bottomPoint.get(), topPoint.get(), neck.get()})
    if (t) t->SetLocalScale({t->localScale().x, s, t->localScale().z});
  if (neck) {
    // Upright whatever the body's angle. The neck hangs below mirrored parents (y scale s), so
    // the turn that undoes the body's is itself mirrored when s is -1.
    const engine::Transform* parent = neck->parent();
    const float above =
        parent ? neckParentAngle_.Of(parent->rotation(), [](const glm::quat& q) { return engine::EulerFromQuat(q).z; })
               : 0.f;
    // Under a parent at 30 degrees the neck turns by -30; under one at 150, where s is -1, it
    // turns by +150.
    neck->SetLocalRotation(neckTurn_.Of(-s * above, RotationZ));
  }
}

// Sets width, ratios and angle directly, because RefreshBody reads them and the usual width and
// angle steps are not run here. The drag keeps its direction at the shortest length; a zero drag
// stays zero to avoid dividing by its length.
void StretchAnimal::Flip(bool right) {
  isDefaultRight_ = right;
  width_ = minMaxWidth.x;
  const float len = glm::length(actualPosition);
  actualPosition = len > 0 ? actualPosition / len * width_ : glm::vec2(0);
  widthRatio_ = 0;
  angle_ = right ? 0.f : 180.f;
  vAngleRatio_ = 0;
  RefreshBody();
  FaceHead(right);
  if (StretchAnimal_Holder* h = aHolder(); h && h->backLeg) h->backLeg->RefreshLooks();
}

void StretchAnimal::ResetZ() {
  if (isSkin) ApplySkinDepth();
}

void StretchAnimal::ApplySkinDepth() {
  glm::vec3 p = transform().localPosition();
  p.z = defaultZ;
  transform().SetLocalPosition(p);
}

void StretchAnimal::RefreshFace() {
  if (StretchAnimal_Holder* h = aHolder(); h && h->face) h->face->RefreshLooks();
}

void StretchAnimal::RefreshLegs() {
  StretchAnimal_Holder* h = aHolder();
  if (!h) return;
  if (h->backLeg) h->backLeg->RefreshLooks();
  if (h->frontLeg) h->frontLeg->OnRefreshLooks();
}

// Fills the list that Sort and SetZ work on; until this has run they find it empty and change
// nothing.
void StretchAnimal::SpriteRendererTest() {
  spriteTest_show = true;
  SpriteDepth::Collect(gameObject(), spriteTest_Array);
}

void StretchAnimal::Sort() { SpriteDepth::SortByOrder(spriteTest_Array); }

void StretchAnimal::SetZ(float c) { SpriteDepth::SpreadZ(spriteTest_Array, c); }

// Only an enemy reacts to a kitten entering. The death is reported first, then the shake starts on
// the kitten's own transform.
void StretchAnimal::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!isEnemy || !IsKittyTrigger(other)) return;
  Kitty* kitty = Kitty::GetByCollider(other);
  if (!kitty) return;
  if (KittyHolder* h = kitty->aHolder(); h && h->dead) h->dead->OnDead(false);
  ShakeForever(kitty->gameObject());
}

// Runs for friendly and enemy animals alike, telling the kitten's detector which animal it is
// touching.
void StretchAnimal::OnTriggerStay2D(engine::Collider2D* other) {
  if (!IsKittyTrigger(other)) return;
  Kitty* kitty = Kitty::GetByCollider(other);
  if (KittyHolder* h = kitty ? kitty->aHolder() : nullptr; h && h->detector) h->detector->TriggerStayTick(this);
}

void StretchAnimal::ShakeForever(engine::GameObject& kitty) {
  engine::Tweens::ShakePosition(kitty.transform(), 2.f, 0.15f, 15, 90.f, false, true)
      ->SetEase(engine::Ease::Linear)
      .SetLoops(-1);
}

// Goes through the rigidbody, so a collider on a child object still finds the animal beside the
// body. Null without a collider, a body or an animal there.
StretchAnimal* StretchAnimal::GetByCollider(engine::Collider2D* collider) {
  engine::Rigidbody2D* body = collider ? collider->attachedRigidbody() : nullptr;
  return body ? body->GetComponent<StretchAnimal>() : nullptr;
}

}  // namespace ZEB
