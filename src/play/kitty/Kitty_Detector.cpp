/*
 * Keeps a kitten grounded for a few ticks after a contact.
 */
#include "src/play/kitty/Kitty_Detector.h"

#include "src/play/kitty/Kitty.h"

namespace ZEB {

void Kitty_Detector::TriggerStayTick(const engine::Object* /*other*/) {
  lockOnGround = 2;
  if (Kitty* k = owner()) k->SetIsInAir(false);
}

void Kitty_Detector::OnTriggerStay2D(engine::Collider2D* other) { TriggerStayTick(other); }

void Kitty_Detector::Tick() {
  // After a contact the ticks see 2, 1, 0, -1; the fourth reports air.
  if (lockOnGround < 0)
    if (Kitty* k = owner()) k->SetIsInAir(true);
  --lockOnGround;
}

}  // namespace ZEB
