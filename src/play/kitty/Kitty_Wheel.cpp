/*
 * Passes the normal of each contact with a stretch animal's body on to the kitten; a collider with
 * another tag, or an unset kitten, ends the call.
 */
#include "src/play/kitty/Kitty_Wheel.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "src/play/kitty/Kitty.h"
#include "src/play/level/Data.h"

namespace ZEB {

void Kitty_Wheel::OnCollisionStay2D(const engine::Collision2D& collision) {
  Kitty* k = kitty.get();
  if (!k || !collision.collider || !collision.collider->CompareTag(Data::StretchBody_Tag)) return;
  for (int i = 0; i < collision.contactCount; ++i) k->TouchAnimal(collision.GetContact(i).normal);
}

}  // namespace ZEB
