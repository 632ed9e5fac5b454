/*
 * Gives an entering kitten this side's direction, passing false to SetWalkLeft; one already
 * walking that way is left alone.
 */
#include "src/play/props/WallSide.h"

#include "engine/physics/Collider2D.h"
#include "src/play/kitty/Kitty.h"
#include "src/play/level/Config.h"

namespace ZEB {

void WallSide::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other || !other->CompareTag(Data::Kitty_Tag)) return;
  Kitty* kitty = Kitty::GetByCollider(other);
  if (kitty && kitty->WalkLeft() != WalkLeft) kitty->SetWalkLeft(WalkLeft, false);
}

}  // namespace ZEB
