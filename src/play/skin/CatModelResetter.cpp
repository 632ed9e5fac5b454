/*
 * Replaces the placeholder animal with one made from the skin's template, at the same position and
 * facing the same way. The placeholder is taken out of the manager and deactivated only once the
 * new model exists, so a failed swap leaves it in play.
 */
#include "src/play/skin/CatModelResetter.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "src/play/animal/StretchAnimalManager.h"
#include "src/play/skin/SkinTable.h"

namespace ZEB {

StretchAnimal* CatModelResetter::ModelReset(int index) {
  const SkinTable::Entry* skin = SkinTable::Get(index);
  if (!skin || !cat) return nullptr;
  engine::GameObject* copy =
      engine::Templates::Instantiate(skin->catModelPf, transform().position(), glm::quat(1, 0, 0, 0));
  StretchAnimal* model = copy ? copy->GetComponent<StretchAnimal>() : nullptr;
  if (!model) {
    engine::Log::Error("skin " + std::to_string(index) + ": the animal template '" + skin->catModelPf +
                       "' makes no stretch animal");
    if (copy) engine::Destroy(copy);
    return nullptr;
  }
  // Keeps ModelResetter::MarkPlaceholders from taking the new model for a placeholder.
  model->isSkin = true;
  model->SetFaceRight(cat->isDefaultRight());
  if (StretchAnimalManager* manager = StretchAnimalManager::Ins()) manager->Remove(cat.get());
  gameObject().SetActive(false);
  return model;
}

}  // namespace ZEB
