/*
 * Hides a star and releases its effect on a solid, non-animal touch, and counts taken stars by
 * their inactive objects.
 */
#include "src/play/props/Star.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "src/play/animal/StretchAnimal.h"

namespace ZEB {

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
  // Passing true brings in inactive objects, which is how taken stars get counted.
  for (const Star* s : engine::FindObjectsOfType<Star>(true)) {
    ++c.total;
    c.taken += !s->gameObject().activeSelf();
  }
  return c;
}

}  // namespace ZEB
