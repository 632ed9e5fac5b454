#pragma once
// Marks a floor object of a level (a floor may run off the screen).
#include "src/framework/Bases.h"

namespace ZEB {

class Floor : public ZebComponent {};

}  // namespace ZEB
