/*
 * Turns the trigger contacts of kittens into a shut or open flag for one eye of the face. Start
 * registers the eye with its owner by side; enter and exit reports edit kittyList and end in
 * Refresh, which sets the flag before the face picks its looks from it. The face also calls
 * Refresh itself when the kittens' smile ends.
 */
#include "src/play/animal/StretchAnimal_Eye.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "src/play/LevelEnd.h"
#include "src/play/animal/StretchAnimalManager.h"
#include "src/play/animal/StretchAnimal_Face.h"
#include "src/play/kitty/Kitty.h"
#include "src/play/level/Data.h"

namespace ZEB {

void StretchAnimal_Eye::Start() {
  if (!owner) return;
  if (isRight) owner->SetREye(this);
  else owner->SetLEye(this);
}

void StretchAnimal_Eye::OnTriggerEnter2D(engine::Collider2D* other) {
  // Once the level has ended no kitten is added, but exits still count, so the list can still
  // empty.
  if (LevelEnd::HasEnded() || !(other && other->CompareTag(Data::Kitty_Tag))) return;
  OnKittyEnter(Kitty::GetByCollider(other));
}

void StretchAnimal_Eye::OnTriggerExit2D(engine::Collider2D* other) {
  if (!(other && other->CompareTag(Data::Kitty_Tag))) return;
  OnKittyExit(Kitty::GetByCollider(other));
}

void StretchAnimal_Eye::OnKittyEnter(Kitty* kitty) {
  if (kitty == nullptr) return;
  const bool known = std::any_of(kittyList.begin(), kittyList.end(), [&](const auto& k) { return k.raw() == kitty; });
  if (!known) kittyList.emplace_back(kitty);
  Refresh();
}

void StretchAnimal_Eye::OnKittyExit(Kitty* kitty) {
  if (kitty != nullptr) {
    auto it = std::find_if(kittyList.begin(), kittyList.end(), [&](const auto& k) { return k.raw() == kitty; });
    if (it != kittyList.end()) kittyList.erase(it);
  }
  // A kitten destroyed inside the zone leaves with it.
  std::erase_if(kittyList, [](const auto& k) { return !k; });
  Refresh();
}

void StretchAnimal_Eye::Refresh() {
  if (!owner) return;
  const StretchAnimalManager* manager = StretchAnimalManager::Ins();
  if (manager && manager->isKittyEndSmiling()) {
    // Two shut flags also set the face's lock, which holds until both are open.
    owner->SetRightEyeClose(true);
    owner->SetLeftEyeClose(true);
  } else if (isRight) {
    owner->SetRightEyeClose(!kittyList.empty());
  } else {
    owner->SetLeftEyeClose(!kittyList.empty());
  }
  owner->RefreshLooks();
}

}  // namespace ZEB
