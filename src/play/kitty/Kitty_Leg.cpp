/*
 * Swings the legs around a rest angle by a sine of lapse, which runs twice as fast in the air.
 */
#include "src/play/kitty/Kitty_Leg.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "src/play/kitty/Kitty.h"

namespace ZEB {

void Kitty_Leg::LateUpdate() {
  const Kitty* k = owner();
  if (!k || !k->hasStarted() || k->isInBox()) return;
  const float dt = engine::Time::deltaTime();
  lapse += (k->IsInAir() && !k->hasJumpedIntoBox()) ? 2 * dt : dt;
  const bool jumping = k->hasJumpedIntoBox();
  const float shift = intervalMaxSin / static_cast<float>(divide);
  for (std::size_t i = 0; i < looks.size(); ++i) {
    if (!looks[i]) continue;
    // With period 0.4 and divide 2, shift is 0.2: leg 1 is half a period off leg 0, and leg 2
    // matches leg 0.
    const float b = std::sin(2 * std::numbers::pi_v<float> * (shift * static_cast<float>(i) + lapse) / intervalMaxSin);
    float angle = swingBaseSin + swingMaxSin * b;
    if (jumping) {
      // With amplitude 25 the first two legs swing between -37.5 and -12.5, the others between
      // 12.5 and 37.5.
      const float spread = i < 2 ? -1.f : 1.f;
      angle = swingBaseSin + swingMaxSin * (spread + 0.5f * b);
    }
    looks[i]->SetLocalEulerAngles({0, 0, angle});
  }
}

void Kitty_Leg::OnJumpAnimEnd() {
  for (const auto& t : looks)
    if (t) t->gameObject().SetActive(false);
  SetEnabled(false);
}

}  // namespace ZEB
