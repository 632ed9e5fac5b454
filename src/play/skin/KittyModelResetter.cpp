#include "src/play/skin/KittyModelResetter.h"

#include "src/play/kitty/KittyManager.h"
#include "src/play/skin/SkinModel.h"

namespace ZEB {

Kitty* KittyModelResetter::ModelReset(int index) {
  if (!kitty) return nullptr;
  // Made at the origin and moved after its direction is set, which shifts a kitten a little.
  auto* model = SkinModel::Make<Kitty>(index, &SkinTable::Entry::kittyModelPf, {0, 0, 0}, "kitten");
  if (!model) return nullptr;
  model->SetWalkLeftProperty(kitty->WalkLeft());
  model->transform().SetPosition(transform().position());
  SkinModel::Retire<KittyManager>(*this, kitty.get());
  return model;
}

}  // namespace ZEB
