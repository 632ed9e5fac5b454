#pragma once
// The house state machine of the menu buttons: every parameter an ODButton sets, and small
// scale and fade looks for hover, press, long hold, selection and the disabled state. The
// entrance and exit play at the speed of "Multi_Enter_Exit".
#include <memory>

#include "engine/anim/AnimatorController.h"

namespace KW {

std::shared_ptr<const engine::AnimatorController> ODButtonAnimatorController();

}  // namespace KW
