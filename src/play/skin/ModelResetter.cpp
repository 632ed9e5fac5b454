/*
 * Settles at level start whether the level's own kittens and animals stay or give way to a skin's
 * models, and keeps the models in play in `kitties` and `cats`. Start defers the choice; a nonzero
 * skin goes through MarkPlaceholders, which tags objects and attaches resetters, and then
 * ResetModel, which finds them by those tags. HideCats and ShowCats act on whatever the two lists
 * hold.
 */
#include "src/play/skin/ModelResetter.h"

#include "engine/core/Resources.h"
#include "engine/tween/Tweens.h"
#include "src/play/LevelLinks.h"
#include "src/play/skin/CatModelResetter.h"
#include "src/play/skin/KittyModelResetter.h"
#include "src/play/skin/PlaceholderTags.h"

namespace ZEB {

void ModelResetter::MarkPlaceholders() {
  for (Kitty* k : engine::FindObjectsOfType<Kitty>()) {
    // Only untagged objects are marked, so one already tagged gets no second resetter. `isSkin`
    // keeps models made by SkinModel::Make from being taken for placeholders.
    if (k->isEnemy || k->isSkin || !k->gameObject().CompareTag("Untagged")) continue;
    k->gameObject().SetTag(KITTY_BASE_TAG);
    k->gameObject().AddComponent<KittyModelResetter>()->kitty = k;
  }
  for (StretchAnimal* a : engine::FindObjectsOfType<StretchAnimal>()) {
    if (a->isEnemy || a->isSkin || !a->gameObject().CompareTag("Untagged")) continue;
    a->gameObject().SetTag(CAT_BASE_TAG);
    a->gameObject().AddComponent<CatModelResetter>()->cat = a;
  }
}

void ModelResetter::Start() {
  LevelLinks::LoadSkinRecords();
  // In a later update, not inside this start. The level's own models are skin 0's look, so
  // with skin 0 chosen they stay, with the depths skin models get.
  const engine::Ref<ModelResetter> self(this);
  engine::Tweens::DelayedCall(
      0.f,
      [self] {
        // The call runs later, when this resetter may be gone, so it tests a Ref instead of
        // relying on `this`.
        if (!self) return;
        const int chosen = LevelLinks::ChosenSkin();
        if (chosen != 0) {
          MarkPlaceholders();
          self->ResetModel(chosen);
          return;
        }
        // The level's own models are the ones the menus hide and show.
        self->kitties.clear();
        self->cats.clear();
        for (Kitty* k : engine::FindObjectsOfType<Kitty>()) {
          if (k->isEnemy) continue;
          k->ApplySkinDepth();
          self->kitties.emplace_back(k);
        }
        for (StretchAnimal* a : engine::FindObjectsOfType<StretchAnimal>()) {
          if (a->isEnemy) continue;
          a->ApplySkinDepth();
          self->cats.emplace_back(a);
        }
      },
      engine::UpdateType::Unscaled);
}

void ModelResetter::ResetModel(int index) {
  kitties.clear();
  cats.clear();
  // A ModelReset that returns null adds nothing to the list, and its placeholder is not retired.
  for (engine::GameObject* go : engine::FindGameObjectsWithTag(KITTY_BASE_TAG))
    if (auto* r = go->GetComponent<KittyModelResetter>())
      if (Kitty* k = r->ModelReset(index)) kitties.emplace_back(k);
  for (engine::GameObject* go : engine::FindGameObjectsWithTag(CAT_BASE_TAG))
    if (auto* r = go->GetComponent<CatModelResetter>())
      if (StretchAnimal* a = r->ModelReset(index)) cats.emplace_back(a);
}

void ModelResetter::HideCats() {
  for (const auto& k : kitties)
    if (k) k->gameObject().SetActive(false);
  for (const auto& c : cats)
    if (c) c->gameObject().SetActive(false);
}

void ModelResetter::ShowCats() {
  for (const auto& k : kitties)
    if (k) k->gameObject().SetActive(true);
  for (const auto& c : cats)
    if (c) c->gameObject().SetActive(true);
}

}  // namespace ZEB
