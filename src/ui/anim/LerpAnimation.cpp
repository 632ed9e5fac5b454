/*
 * Lets animation clips read and write lerp_t by name; on an object without the component the
 * getter returns false and the setter does nothing.
 */
#include "src/ui/anim/LerpAnimation.h"

#include "engine/anim/AnimationClip.h"

namespace KW {

void LerpAnimation::RegisterClipProperty() {
  engine::AnimationProperties::RegisterFloat(
      "LerpAnimation.lerp_t",
      [](engine::GameObject& go, float& v) {
        auto* c = go.GetComponent<LerpAnimation>();
        if (c) v = c->lerp_t;
        return c != nullptr;
      },
      [](engine::GameObject& go, float v) {
        if (auto* c = go.GetComponent<LerpAnimation>()) c->lerp_t = v;
      });
}

}  // namespace KW
