/*
 * Turns a kitten that enters the trigger to the box's own direction, with an optional touch
 * effect, a sound and a hop; a kitten already walking that way gets none of these.
 */
#include "src/play/props/FlipBox.h"

#include "engine/audio/ClipLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider2D.h"
#include "src/play/LevelLinks.h"
#include "src/play/kitty/Kitty.h"
#include "src/play/level/Config.h"

namespace ZEB {

void FlipBox::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other || !other->CompareTag(Data::Kitty_Tag)) return;
  Kitty* kitty = Kitty::GetByCollider(other);
  if (!kitty || kitty->WalkLeft() == WalkLeft) return;
  if (!pfTouchEffect.empty()) engine::Templates::Instantiate(pfTouchEffect, &transform());
  kitty->SetWalkLeft(WalkLeft, true);
  LevelLinks::PlaySound(engine::clips::kFlipBoing, transform().position());
  // Replaces the whole velocity, so any sideways speed or fall is dropped and the hop starts
  // straight up.
  if (!noJump && kitty->rigidbody2D) kitty->rigidbody2D->SetVelocity({0, 5});
}

}  // namespace ZEB
