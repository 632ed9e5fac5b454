#pragma once
// NewSkinGetUI lives with the other skin screens.
#include "src/menus/Skins.h"
