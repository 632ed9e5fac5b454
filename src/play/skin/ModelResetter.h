#pragma once
// The level scene's model resetter: swaps the level's placeholder animals and kittens for the
// chosen skin's models, and hides or shows the models in play while a skin screen is up.
#include <vector>

#include "engine/core/GameObject.h"
#include "src/framework/Singleton.h"
#include "src/play/animal/StretchAnimal.h"
#include "src/play/kitty/Kitty.h"

namespace ZEB {

class ModelResetter : public SingletonComponent<ModelResetter> {
 public:
  std::vector<engine::Ref<Kitty>> kitties;
  std::vector<engine::Ref<StretchAnimal>> cats;

  void ResetModel(int index);
  void HideCats();
  void ShowCats();
  // Tags the level's own kittens and animals as placeholders (with their resetters) unless the
  // level did so itself; enemies keep their look.
  static void MarkPlaceholders();

  void Start() override;

 protected:
  void OnCreate() override {}
};

}  // namespace ZEB
