#pragma once
// The system clipboard: what the player copies out of the game (a level's share code). Headless
// runs have none.
#include <string>

namespace engine {

// False when there is no clipboard to write to.
bool CopyToClipboard(const std::string& text);

}  // namespace engine
