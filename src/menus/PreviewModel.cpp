/*
 * Makes and removes the kitten copies that the skin screens show. A copy is stripped of what would
 * make it count as part of the level, and on removal it leaves KittyManager before it is
 * destroyed.
 */
#include "src/menus/PreviewModel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "src/menus/DebugTools.h"
#include "src/play/kitty/KittyManager.h"
#include "src/play/skin/KittyModelResetter.h"
#include "src/play/skin/SkinTable.h"

namespace ZEB {

// Returns null for a skin number without a table entry or a template that gives no copy. Without a
// parent the copy stays at the scene's root.
engine::GameObject* MakePreviewModel(int skinSeq, engine::Transform* parent) {
  const SkinTable::Entry* skin = SkinTable::Get(skinSeq);
  if (!skin) return nullptr;
  engine::GameObject* copy = engine::Templates::Instantiate(skin->kittyModelPf, {0, 0, 0}, glm::quat(1, 0, 0, 0));
  if (!copy) return nullptr;
  // A preview is not a placeholder of the level.
  copy->SetTag("Untagged");
  if (auto* r = copy->GetComponent<KittyModelResetter>()) engine::Destroy(r);
  if (parent) copy->transform().SetParent(parent, false);
  TransformExtension::Reset(copy->transform(), true);
  if (Kitty* k = copy->GetComponent<Kitty>()) {
    k->isSkin = true;  // never taken for one of the level's placeholders
    k->SetSimulated(false);
  }
  return copy;
}

void DestroyPreviewModel(engine::Ref<engine::GameObject>& ref) {
  engine::GameObject* model = ref.get();
  // Emptied first, so the caller's reference is clear on the early return too.
  ref.Reset();
  if (!model) return;
  Kitty* kitty = model->GetComponent<Kitty>();
  engine::Log::Info(model->name() + " " + (kitty ? kitty->DisplayText() : std::string("null")));
  if (kitty)
    if (KittyManager* manager = KittyManager::Ins()) manager->Remove(kitty);
  engine::Destroy(model);
}

}  // namespace ZEB
