/*
 * Replaces the placeholder kitten with one made from the skin's template, keeping its position and
 * walking direction. Any failure returns null before the placeholder is touched, so the level
 * keeps its kitten.
 */
#include "src/play/skin/KittyModelResetter.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "src/play/kitty/KittyManager.h"
#include "src/play/skin/SkinTable.h"

namespace ZEB {


Kitty* KittyModelResetter::ModelReset(int index) {
  const SkinTable::Entry* skin = SkinTable::Get(index);
  if (!skin || !kitty) return nullptr;
  engine::GameObject* copy = engine::Templates::Instantiate(skin->kittyModelPf, {0, 0, 0}, glm::quat(1, 0, 0, 0));
  Kitty* model = copy ? copy->GetComponent<Kitty>() : nullptr;
  if (!model) {
    engine::Log::Error("skin " + std::to_string(index) + ": the kitten template '" + skin->kittyModelPf +
                       "' makes no kitten");
    // A template without a Kitty still made an object, which would otherwise stay in the scene.
    if (copy) engine::Destroy(copy);
    return nullptr;
  }
  model->isSkin = true;
  model->SetWalkLeftProperty(kitty->WalkLeft());
  // The copy was made at the origin and takes the placeholder's world position here.
  copy->transform().SetPosition(transform().position());
  if (KittyManager* manager = KittyManager::Ins()) manager->Remove(kitty.get());
  gameObject().SetActive(false);
  return model;
}

}  // namespace ZEB
