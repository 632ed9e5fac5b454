#pragma once
// SkinChangeUI lives with the other skin screens.
#include "src/menus/Skins.h"
