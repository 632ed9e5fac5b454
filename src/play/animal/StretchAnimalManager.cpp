/*
 * Sends input and physics calls to the registered animals and drives one stretch sound for the
 * whole group. The sound begins after the animals have taken the press, steps after their
 * PhysicsTick and ends after their release, so it reads the first animal once that animal has
 * handled the same event.
 */
#include "src/play/animal/StretchAnimalManager.h"

#include "engine/core/Input.h"
#include "src/play/animal/StretchAnimal_Face.h"

namespace ZEB {

StretchAnimal* StretchAnimalManager::First() {
  for (int i = 0; i < list_.SlotsInUse(); ++i)
    if (StretchAnimal* a = list_[i]) return a;
  return nullptr;
}

void StretchAnimalManager::OnHold(const glm::vec3& pointer) {
  ForEach([&](StretchAnimal& a) { a.OnHold(pointer); });
  if (StretchAnimal* a = First()) stretchSound_.Begin(*a);
}

void StretchAnimalManager::TickHolding(const glm::vec3& pointer) {
  ForEach([&](StretchAnimal& a) { a.TickHolding(pointer); });
}

void StretchAnimalManager::OnUnhold() {
  ForEach([](StretchAnimal& a) { a.OnUnhold(); });
  stretchSound_.End();
}

bool StretchAnimalManager::IsAnyHolding() const {
  for (int i = 0; i < list_.SlotsInUse(); ++i)
    if (const StretchAnimal* a = list_[i]; a && a->IsHolding()) return true;
  return false;
}

void StretchAnimalManager::RefreshLooks() {
  ForEach([](StretchAnimal& a) { a.RefreshFace(); });
}

void StretchAnimalManager::OnKittyEndSmile() {
  // Set before the loop, because the eyes that each face refreshes read this flag to decide that
  // both must shut.
  isKittyEndSmiling_ = true;
  ForEach([](StretchAnimal& a) {
    if (StretchAnimal_Holder* h = a.aHolder(); h && h->face) h->face->OnKittyEndSmile();
  });
}

void StretchAnimalManager::FixedUpdate() {
  ForEach([](StretchAnimal& a) { a.PhysicsTick(); });
  if (StretchAnimal* a = First(); a && a->IsHolding()) stretchSound_.Step(*a);
}

}  // namespace ZEB
