/*
 * Reacts to a kitten touching the box: the box shakes and then hides, its effect is set free, and
 * the kitten is killed and thrown away from it.
 */
#include "src/play/props/ExplodeBox.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tweens.h"
#include "src/play/kitty/Kitty.h"
#include "src/play/level/Config.h"

namespace ZEB {

void ExplodeBox::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other || !other->CompareTag(Data::Kitty_Tag)) return;
  engine::Ref<engine::GameObject> self(&gameObject());
  engine::Tweens::ShakeScale(transform(), 0.2f, 0.3f, 10, 90.f, true)->OnComplete([self] {
    if (self) self->SetActive(false);
  });
  if (engine::Transform* effect = explodeEffect.get()) {
    // Unparented first, so that hiding the box does not hide the effect with it.
    effect->SetParent(nullptr, true);
    effect->gameObject().SetActive(true);
  }
  Kitty* kitty = Kitty::GetByCollider(other);
  if (!kitty) return;
  engine::Rigidbody2D* body = kitty->rigidbody2D.get();
  // Read before OnDead and the velocity reset below, because the impulse depends on the speed at
  // contact.
  const float v = body ? glm::length(body->velocity()) : 0.f;
  if (KittyHolder* h = kitty->aHolder(); h && h->dead) h->dead->OnDead(true);
  glm::vec3 dir = kitty->transform().localPosition() - transform().localPosition() + glm::vec3(0, 1, 0);
  const float len = glm::length(dir);
  // The added (0, 1, 0) tilts the throw upwards. A kitten exactly one unit below the box makes the
  // sum zero, and is sent straight up instead of dividing by 0.
  dir = len > 0 ? dir / len : glm::vec3(0, 1, 0);
  if (!body) return;
  const Data& data = Config();
  body->SetVelocity({0, 0});
  const glm::vec3 impulse = dir * (v * data.explodeBox_SpeedCor + data.explodeBox_Force);
  body->AddForce({impulse.x, impulse.y}, engine::ForceMode2D::Impulse);
}

}  // namespace ZEB
