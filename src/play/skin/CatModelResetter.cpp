/*
 * Makes the skin's stretch animal where the placeholder stands, facing the same default way, and
 * retires the placeholder only afterwards, so a failed make leaves it in play.
 */
#include "src/play/skin/CatModelResetter.h"

#include "src/play/animal/StretchAnimalManager.h"
#include "src/play/skin/SkinModel.h"

namespace ZEB {

StretchAnimal* CatModelResetter::ModelReset(int index) {
  if (!cat) return nullptr;
  auto* model =
      SkinModel::Make<StretchAnimal>(index, &SkinTable::Entry::catModelPf, transform().position(), "stretch animal");
  if (!model) return nullptr;
  model->SetFaceRight(cat->isDefaultRight());
  SkinModel::Retire<StretchAnimalManager>(*this, cat.get());
  return model;
}

}  // namespace ZEB
