/*
 * Carries out a kitten's death: marks it, moves it to a separate layer, reports the failure,
 * freezes the kittens, then reports the failure again after a pause.
 */
#include "src/play/kitty/Kitty_Dead.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "src/play/EndLinks.h"
#include "src/play/LevelEnd.h"
#include "src/play/kitty/Kitty.h"
#include "src/play/kitty/KittyManager.h"

namespace ZEB {
namespace {

constexpr int kDeadKittyLayer = 31;

void SetLayerRecursively(engine::GameObject& go, int layer) {
  go.SetLayer(layer);
  for (engine::Transform* child : go.transform().children())
    if (child->IsAlive()) SetLayerRecursively(child->gameObject(), layer);
}

}  // namespace

void Kitty_Dead::OnDead(bool keepSimulate) {
  // The flag is set before the calls below, so a second death, or one reported from inside them,
  // does nothing.
  if (isDead) return;
  isDead = true;
  Kitty* kitty = owner();
  SetLayerRecursively(kitty ? kitty->gameObject() : gameObject(), kDeadKittyLayer);
  if (LevelEnd* end = LevelEnd::Current()) end->DoGameFailed();
  if (kitty) kitty->OnDead();
  if (KittyManager* manager = KittyManager::Ins()) {
    for (Kitty* k : manager->RList()) {
      if (!k || (keepSimulate && k == kitty)) continue;
      k->Freeze();
    }
  }
  StartRoutine(ErDelay());
}

engine::Routine Kitty_Dead::ErDelay() {
  EndLinks::PlayFailureSound();
  if (engine::Camera* cam = engine::Camera::main())
    engine::Tweens::ShakePosition(cam->transform(), 0.3f, 0.08f, 10, 90.f, false, true);
  co_await engine::WaitSeconds(LevelEnd::FAILURE_PAUSE_SECONDS);
  // The level end is looked up again after the wait instead of being held across it; if there is
  // none, the call is skipped.
  if (LevelEnd* end = LevelEnd::Current()) end->DoGameFailed(false);
}

}  // namespace ZEB
