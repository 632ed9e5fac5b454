#include "engine/services/Haptics.h"

#include <SDL.h>

namespace engine {
namespace {

int selections = 0;
int rumbles = 0;

// Rumbles each connected controller that can; the controllers stay open for the run, as SDL
// keeps the device only while it is open.
void RumbleControllers() {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
  const int count = SDL_NumJoysticks();
  for (int i = 0; i < count; ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* controller = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
    if (!controller) controller = SDL_GameControllerOpen(i);
    if (!controller || !SDL_GameControllerHasRumble(controller)) continue;
    if (SDL_GameControllerRumble(controller, 0x2400, 0x1800, Haptics::kRumbleMilliseconds) == 0) ++rumbles;
  }
}

}  // namespace

void Haptics::Selection() {
  ++selections;
  RumbleControllers();
}

int Haptics::selectionCount() { return selections; }
int Haptics::rumbleCount() { return rumbles; }

void Haptics::ResetCounts() {
  selections = 0;
  rumbles = 0;
}

}  // namespace engine
