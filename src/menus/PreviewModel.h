#pragma once
// Kitten models shown as still pictures in the skin screens.
#include "engine/core/GameObject.h"

namespace ZEB {

// A kitten model shown as a still picture (menus): it never joins the level and never moves.
engine::GameObject* MakePreviewModel(int skinSeq, engine::Transform* parent);
// Takes a preview model off the kitten manager's list and destroys it (nothing when empty).
void DestroyPreviewModel(engine::Ref<engine::GameObject>& model);

}  // namespace ZEB
