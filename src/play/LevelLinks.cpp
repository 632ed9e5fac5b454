/*
 * Passes the play's requests up through a shared table of handlers, testing each for emptiness
 * before the call. Queries without a handler fall back to a neutral answer: false, the given level
 * id, or skin 0.
 */
#include "src/play/LevelLinks.h"

#include "engine/services/AdProvider.h"
#include "engine/services/RatingPrompt.h"

namespace ZEB {

LevelLinks::Handlers& LevelLinks::handlers() {
  static Handlers h;
  return h;
}

void LevelLinks::HideSkinButton() {
  if (handlers().hideSkinButton) handlers().hideSkinButton();
}

bool LevelLinks::IsCoveredByOverlay() {
  // The ad and the rating prompt are asked directly, so they cover the level even when no handlers
  // are filled in.
  if (engine::AdProvider::Get().isShowing() || engine::RatingPrompt::isShowing()) return true;
  return handlers().newSkinScreenOpen && handlers().newSkinScreenOpen();
}

void LevelLinks::PlayBGM() {
  if (handlers().playBGM) handlers().playBGM();
}

void LevelLinks::PlaySound(const char* key, const glm::vec3& at, float pitch) {
  if (handlers().playSound) handlers().playSound(key, at, pitch);
}

void LevelLinks::PlayCentredSound(const char* key) {
  // No position means centred; it shares the handler of PlaySound, at normal pitch.
  if (handlers().playSound) handlers().playSound(key, std::nullopt, 1.0f);
}

void LevelLinks::StopSound(const char* key) {
  if (handlers().stopSound) handlers().stopSound(key);
}

void LevelLinks::LevelBegins() {
  if (handlers().levelBegins) handlers().levelBegins();
}

void LevelLinks::GameStartup() {
  if (handlers().gameStartup) handlers().gameStartup();
}

int LevelLinks::DisplayLevel(int levelId) { return handlers().displayLevel ? handlers().displayLevel() : levelId; }

void LevelLinks::LoadSkinRecords() {
  if (handlers().loadSkinRecords) handlers().loadSkinRecords();
}

int LevelLinks::ChosenSkin() { return handlers().chosenSkin ? handlers().chosenSkin() : 0; }

}  // namespace ZEB
