/*
 * Registers two layers of builders. For each coat, one wraps the plain cat template and one the
 * plain kitten template, adding a tag and a resetter; for each entry of the level data's model
 * list, another makes an object that refers to those wrapped models only by name. The plain
 * templates are looked up when a model is built, so they may be registered after this runs. The
 * data must already exist, or the skin entries are left out.
 */
#include "src/scenes/templates/SkinTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/art/ProceduralArt.h"
#include "src/play/level/Data.h"
#include "src/play/skin/CatModelResetter.h"
#include "src/play/skin/KittyModelResetter.h"
#include "src/play/skin/ModelParams.h"
#include "src/play/skin/PlaceholderTags.h"

namespace ZEB {

void RegisterSkinTemplates() {
  const int coats = engine::ProceduralArt::SkinCount();
  for (int c = 0; c < coats; ++c) {
    const std::string coat = std::to_string(c);
    engine::Templates::Register("SkinCat_" + coat, [coat](engine::Transform* parent) {
      engine::GameObject* go = engine::Templates::Instantiate("StretchCat_" + coat, parent);
      if (!go) return go;
      go->SetTag(CAT_BASE_TAG);
      go->AddComponent<CatModelResetter>()->cat = go->GetComponent<StretchAnimal>();
      return go;
    });
    engine::Templates::Register("SkinKitty_" + coat, [coat](engine::Transform* parent) {
      engine::GameObject* go = engine::Templates::Instantiate("Kitty_" + coat, parent);
      if (!go) return go;
      go->SetTag(KITTY_BASE_TAG);
      go->AddComponent<KittyModelResetter>()->kitty = go->GetComponent<Kitty>();
      return go;
    });
  }
  const Data* data = Data::Ins();
  if (!data) return;
  for (std::size_t i = 0; i < data->modelParams.size(); ++i) {
    // More skins than coats share the coats in turn.
    const std::string coat = std::to_string(static_cast<int>(i) % coats);
    const int skin = static_cast<int>(i);
    // Coat and number are captured by value, as the builder can run after this loop has ended.
    // With five coats, skin 7 gets coat 2 and unlocks at level 35.
    engine::Templates::Register(data->modelParams[i], [coat, skin](engine::Transform* parent) {
      engine::GameObject* go = engine::CreateGameObject("Skin_" + std::to_string(skin), parent);
      auto* p = go->AddComponent<ModelParams>();
      p->icon = "cat_face_" + coat;
      p->unlockLevel = SkinUnlockLevel(skin);
      p->catModelPf = "SkinCat_" + coat;
      p->kittyModelPf = "SkinKitty_" + coat;
      return go;
    });
  }
}

}  // namespace ZEB
