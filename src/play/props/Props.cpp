/*
 * Holds the trigger reactions of the small props, the star count and the floor collider fit. The
 * three trigger handlers first filter the collider and then act at once, leaving only the explode
 * box's disappearance to a tween's completion. Boxes and stars are switched off rather than
 * destroyed, and the star count relies on that.
 */
#include "src/play/props/Props.h"

#include <glm/geometric.hpp>

#include "engine/audio/ClipLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "src/play/LevelLinks.h"
#include "src/play/animal/StretchAnimal.h"
#include "src/play/kitty/Kitty.h"
#include "src/play/level/Config.h"

namespace ZEB {

void ExplodeBox::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other || !other->CompareTag(Data::Kitty_Tag)) return;
  // The completion callback runs after the shake, so it holds a Ref and tests it in case the box
  // has been destroyed by then.
  engine::Ref<engine::GameObject> self(&gameObject());
  engine::Tweens::ShakeScale(transform(), 0.2f, 0.3f, 10, 90.f, true)->OnComplete([self] {
    if (self) self->SetActive(false);
  });
  if (engine::Transform* effect = explodeEffect.get()) {
    // Detached with its world position kept, so switching the box off does not switch the effect
    // off with it.
    effect->SetParent(nullptr, true);
    effect->gameObject().SetActive(true);
  }
  Kitty* kitty = Kitty::GetByCollider(other);
  if (!kitty) return;
  engine::Rigidbody2D* body = kitty->rigidbody2D.get();
  // The speed is read before the death call and before the velocity is zeroed, because the throw
  // below scales with it.
  const float v = body ? glm::length(body->velocity()) : 0.f;
  if (KittyHolder* h = kitty->aHolder(); h && h->dead) h->dead->OnDead(true);
  // The added unit of height tilts the throw upwards: a kitten level with the box and 1 to its
  // right is thrown along (1, 1), normalised to about (0.71, 0.71).
  glm::vec3 dir = kitty->transform().localPosition() - transform().localPosition() + glm::vec3(0, 1, 0);
  const float len = glm::length(dir);
  // The length is 0 when the kitten is exactly 1 below the box; straight up then avoids a division
  // by zero.
  dir = len > 0 ? dir / len : glm::vec3(0, 1, 0);
  if (!body) return;
  const Data& data = Config();
  body->SetVelocity({0, 0});
  const glm::vec3 impulse = dir * (v * data.explodeBox_SpeedCor + data.explodeBox_Force);
  body->AddForce({impulse.x, impulse.y}, engine::ForceMode2D::Impulse);
}

void FlipBox::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other || !other->CompareTag(Data::Kitty_Tag)) return;
  Kitty* kitty = Kitty::GetByCollider(other);
  if (!kitty || kitty->WalkLeft() == WalkLeft) return;
  if (!pfTouchEffect.empty()) engine::Templates::Instantiate(pfTouchEffect, &transform());
  kitty->SetWalkLeft(WalkLeft, true);
  LevelLinks::PlaySound(engine::clips::kFlipBoing, transform().position());
  if (!noJump && kitty->rigidbody2D) kitty->rigidbody2D->SetVelocity({0, 5});
}

void Star::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other || other->isTrigger() || StretchAnimal::GetByCollider(other)) return;
  engine::Log::Info(other->gameObject().name());
  gameObject().SetActive(false);
  if (engine::Transform* e = effect.get()) {
    e->gameObject().SetActive(true);
    e->SetParent(nullptr, true);
  }
}

StarCount Star::CountInScene() {
  StarCount c;
  // The true argument includes inactive objects; without it the taken stars would be missing from
  // both counts.
  for (const Star* s : engine::FindObjectsOfType<Star>(true)) {
    ++c.total;
    c.taken += !s->gameObject().activeSelf();
  }
  return c;
}

void SimpleFloor::AdjustBoxCollider() {
  auto* box = GetComponent<engine::BoxCollider2D>();
  auto* sprite = GetComponent<engine::SpriteRenderer>();
  if (!box || !sprite) return;
  box->SetSize(sprite->size());
  // A zero offset centres the box on the object's origin.
  box->SetOffset({0, 0});
}

}  // namespace ZEB
