#include "src/play/kitty/KittyManager.h"

#include "engine/core/Application.h"
#include "src/play/level/Config.h"

namespace ZEB {

void KittyManager::OnCreate() {
  engine::Application::SetTargetFrameRate(30);
  if (staticInit) return;
  staticInit = true;
  const Data& data = Config();
  faceUpDelay_First = data.faceUpDelay_First;
  faceUpDelay_Each = data.faceUpDelay_Each;
  faceUpDuration = data.faceUpDuration;
  tiltNeckCutely_SpaceDuration = data.tiltNeckCutely_SpaceDuration;
}

void KittyManager::Begin() {
  for (Kitty* k : list)
    if (k) k->Begin();
}

bool KittyManager::IsAllEnd() const {
  if (list.Count() == 0) return false;
  for (const Kitty* k : list)
    if (k && !k->isInBox() && !k->isEnemy) return false;
  return true;
}

}  // namespace ZEB
