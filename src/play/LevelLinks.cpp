#include "src/play/LevelLinks.h"

#include "engine/core/Component.h"
#include "engine/services/AdProvider.h"
#include "engine/services/Haptics.h"
#include "engine/services/RatingPrompt.h"
#include "src/menus/BGMHandler.h"
#include "src/menus/NewSkinGetUI.h"
#include "src/menus/SkinChangeUI.h"
#include "src/play/ClearTimer.h"
#include "src/play/GameEndObserver.h"
#include "src/play/Kitty.h"
#include "src/play/KittyManager.h"
#include "src/play/animal/StretchAnimal.h"

namespace ZEB {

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
  if (SkinChangeUI* skins = SkinChangeUI::Ins()) skins->HideButton();
}

bool LevelLinks::IsCoveredByOverlay() {
  if (engine::AdProvider::Get().isShowing() || engine::RatingPrompt::isShowing()) return true;
  const NewSkinGetUI* newSkin = NewSkinGetUI::Ins();
  return newSkin && newSkin->IsOpen();
}

void LevelLinks::SelectionHaptic() { engine::Haptics::Selection(); }

void LevelLinks::PlayBGM() {
  if (BGMHandler* music = BGMHandler::Ins()) music->PlayBGM();
}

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
