#include "src/play/LevelLinks.h"

#include "engine/core/Component.h"
#include "src/play/animal/StretchAnimal.h"

#if __has_include("src/play/GameEndObserver.h")
#include "src/play/GameEndObserver.h"
#define PB_HAS_GAME_END_OBSERVER 1
#endif
#if __has_include("src/play/KittyManager.h")
#include "src/play/KittyManager.h"
#define PB_HAS_KITTY_MANAGER 1
#endif
#if __has_include("src/play/ClearTimer.h")
#include "src/play/ClearTimer.h"
#define PB_HAS_CLEAR_TIMER 1
#endif
#if __has_include("src/play/Kitty.h")
#include "src/play/Kitty.h"
#define PB_HAS_KITTY 1
#endif
#if __has_include("src/menus/SkinChangeUI.h")
#include "src/menus/SkinChangeUI.h"
#define PB_HAS_SKIN_CHANGE_UI 1
#endif
#if __has_include("src/menus/BGMHandler.h")
#include "src/menus/BGMHandler.h"
#define PB_HAS_BGM_HANDLER 1
#endif
#if __has_include("engine/services/Haptics.h")
#include "engine/services/Haptics.h"
#define PB_HAS_HAPTICS 1
#endif

namespace ZEB {

bool LevelLinks::HasFailed() {
#ifdef PB_HAS_GAME_END_OBSERVER
  const GameEndObserver* observer = GameEndObserver::Ins();
  return observer && observer->hasFailed;
#else
  return false;
#endif
}

bool LevelLinks::HasEnded() {
#ifdef PB_HAS_GAME_END_OBSERVER
  const GameEndObserver* observer = GameEndObserver::Ins();
  return observer && observer->hasEnd;
#else
  return false;
#endif
}

void LevelLinks::StartClockAndKittens() {
#ifdef PB_HAS_CLEAR_TIMER
  if (ClearTimer* timer = ClearTimer::Ins()) timer->StartClock();
#endif
#ifdef PB_HAS_KITTY_MANAGER
  if (KittyManager* kitties = KittyManager::Ins()) kitties->Begin();
#endif
}

void LevelLinks::HideSkinButton() {
#ifdef PB_HAS_SKIN_CHANGE_UI
  if (SkinChangeUI* skins = SkinChangeUI::Ins()) skins->HideButton();
#endif
}

void LevelLinks::SelectionHaptic() {
#ifdef PB_HAS_HAPTICS
  engine::Haptics::Selection();
#endif
}

void LevelLinks::PlayBGM() {
#ifdef PB_HAS_BGM_HANDLER
  if (BGMHandler* music = BGMHandler::Ins()) music->PlayBGM();
#endif
}

engine::Component* LevelLinks::KittyOf([[maybe_unused]] engine::Collider2D* collider) {
#ifdef PB_HAS_KITTY
  return Kitty::GetByCollider(collider);
#else
  return nullptr;
#endif
}

void LevelLinks::KillKitty([[maybe_unused]] engine::Component* kitty) {
#ifdef PB_HAS_KITTY
  auto* k = dynamic_cast<Kitty*>(kitty);
  if (!k) return;
  if (KittyHolder* h = k->aHolder(); h && h->dead) h->dead->OnDead(false);
#endif
}

void LevelLinks::KittyStaysOn([[maybe_unused]] engine::Component* kitty, [[maybe_unused]] StretchAnimal& animal) {
#ifdef PB_HAS_KITTY
  auto* k = dynamic_cast<Kitty*>(kitty);
  if (!k) return;
  if (KittyHolder* h = k->aHolder(); h && h->detector) h->detector->TriggerStayTick(&animal);
#endif
}

}  // namespace ZEB
