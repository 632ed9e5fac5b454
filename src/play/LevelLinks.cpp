#include "src/play/LevelLinks.h"

#include "engine/core/Component.h"
#include "engine/services/AdProvider.h"
#include "engine/services/Haptics.h"
#include "engine/services/RatingPrompt.h"
#include "src/play/animal/StretchAnimal.h"
#include "src/play/kitty/Kitty.h"
#include "src/play/kitty/KittyManager.h"
#include "src/play/level/LevelManager.h"
#include "src/play/levelend/ClearTimer.h"
#include "src/play/levelend/GameEndObserver.h"

namespace ZEB {

LevelLinks::Handlers& LevelLinks::handlers() {
  static Handlers h;
  return h;
}

bool LevelLinks::HasFailed() {
  const GameEndObserver* observer = GameEndObserver::Ins();
  return observer && observer->hasFailed;
}

bool LevelLinks::HasEnded() {
  const GameEndObserver* observer = GameEndObserver::Ins();
  return observer && observer->hasEnd;
}

void LevelLinks::StartClockAndKittens() {
  if (ClearTimer* timer = ClearTimer::Ins()) timer->StartClock();
  if (KittyManager* kitties = KittyManager::Ins()) kitties->Begin();
}

void LevelLinks::HideSkinButton() {
  if (handlers().hideSkinButton) handlers().hideSkinButton();
}

bool LevelLinks::IsCoveredByOverlay() {
  if (engine::AdProvider::Get().isShowing() || engine::RatingPrompt::isShowing()) return true;
  return handlers().newSkinScreenOpen && handlers().newSkinScreenOpen();
}

void LevelLinks::SelectionHaptic() { engine::Haptics::Selection(); }

void LevelLinks::PlayBGM() {
  if (handlers().playBGM) handlers().playBGM();
}

void LevelLinks::PlaySound(const char* key, const glm::vec3& at, float pitch) {
  if (handlers().playSound) handlers().playSound(key, at, pitch);
}

void LevelLinks::PlayCentredSound(const char* key) {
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

int LevelLinks::DisplayLevel() { return handlers().displayLevel ? handlers().displayLevel() : LevelManager::CurrentLevel; }

void LevelLinks::LoadSkinRecords() {
  if (handlers().loadSkinRecords) handlers().loadSkinRecords();
}

int LevelLinks::ChosenSkin() { return handlers().chosenSkin ? handlers().chosenSkin() : 0; }

engine::Component* LevelLinks::KittyOf(engine::Collider2D* collider) { return Kitty::GetByCollider(collider); }

void LevelLinks::KillKitty(engine::Component* kitty) {
  auto* k = dynamic_cast<Kitty*>(kitty);
  if (!k) return;
  if (KittyHolder* h = k->aHolder(); h && h->dead) h->dead->OnDead(false);
}

void LevelLinks::KittyStaysOn(engine::Component* kitty, StretchAnimal& animal) {
  auto* k = dynamic_cast<Kitty*>(kitty);
  if (!k) return;
  if (KittyHolder* h = k->aHolder(); h && h->detector) h->detector->TriggerStayTick(&animal);
}

}  // namespace ZEB
