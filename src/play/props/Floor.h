#pragma once
// Marks a floor object of a level: floors, ramps and walls (floors and ramps may run off the
// screen).
#include "src/framework/Bases.h"

namespace ZEB {

class Floor : public ZebComponent {};

}  // namespace ZEB
