/*
 * Copies the face-up waits out of the configuration once per run, starts the listed kittens, and
 * tells when none of them keeps the level open.
 */
#include "src/play/kitty/KittyManager.h"

#include "engine/core/Engine.h"
#include "src/play/level/Config.h"

namespace ZEB {
namespace {

// The configuration is read again by the first kitten manager of each run.
[[maybe_unused]] const bool kCachedConfigResets = engine::Engine::AddRunStateReset([] {
  KittyManager::staticInit = false;
  KittyManager::faceUpDelay_First = KittyManager::faceUpDelay_Each = 0;
  KittyManager::faceUpDuration = KittyManager::tiltNeckCutely_SpaceDuration = 0;
});

}  // namespace

void KittyManager::OnCreate() {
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
  // Without this test an empty list would pass the loop below and count as ended, although no
  // kitten has joined yet.
  if (list.Count() == 0) return false;
  for (const Kitty* k : list)
    if (k && !k->isInBox() && !k->isEnemy) return false;
  return true;
}

}  // namespace ZEB
