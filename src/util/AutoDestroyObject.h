#pragma once
// Destroys its scene object `autoDestroy_sec` scaled seconds after its creation (never when
// the value is not positive). Setting AutoDestroySec starts one more such countdown; one
// already running keeps running.
#include "engine/core/Routine.h"
#include "src/framework/Bases.h"

namespace ZEB {

class AutoDestroyObject : public ZebComponent {
 public:
  float autoDestroy_sec = 1.f;

  float AutoDestroySec() const { return autoDestroy_sec; }
  void SetAutoDestroySec(float sec);

  void Awake() override;

 private:
  engine::Routine ErDestroyAfter(float sec);
};

}  // namespace ZEB
