#pragma once
// ClearPrizeseUI lives with the other skin screens.
#include "src/menus/Skins.h"
