#pragma once
// SEHandler lives with the other sound players.
#include "src/menus/SoundHandlers.h"
