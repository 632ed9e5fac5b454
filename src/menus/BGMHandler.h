#pragma once
// BGMHandler lives with the other sound players.
#include "src/menus/SoundHandlers.h"
