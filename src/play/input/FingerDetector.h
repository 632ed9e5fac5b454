#pragma once
// Marks a finger collider with the component it belongs to. The stretching input grabs every
// animal at once and never hit-tests, so nothing in the play reads it; it is kept for tools
// that want to know what a collider under the pointer belongs to.
#include "engine/core/Object.h"
#include "src/framework/Bases.h"

namespace ZEB {

class FingerDetector : public ZebComponent {
 public:
  engine::Ref<engine::Component> owner;
};

}  // namespace ZEB
