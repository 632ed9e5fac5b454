#pragma once
// What the executable (and any test that wants the whole game) calls to bring the game up.
#include <cstdint>
#include <string>

namespace ZEB {

// Registers the game's scene list (0 the splash, 1 "KW_HomeScene", the levels from build index
// 2 in level order) and the scenes outside it ("StageSelect"), and every template, with the
// running engine; builds the process-wide managers that live across scenes. Call once per
// engine, before the first scene load.
void RegisterGame();

// Why the configuration record cannot be used, as one line ("the configuration record
// \"so--Data\" cannot be used: so--Data.json: field 'bodyHeight': missing"); empty when it can.
std::string ConfigurationProblem();

// The scene to start in: the splash (build index 0) unless a level or a named scene is asked
// for. Returns false, with a message in `error`, when the configuration record is missing or the
// level or scene cannot be played. A run that skips the splash still does the start-up's
// record keeping.
bool StartGame(int level, const std::string& sceneName, std::string& error);

}  // namespace ZEB
