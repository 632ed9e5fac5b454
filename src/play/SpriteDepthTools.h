#pragma once
// Depth tools shared by the stretch animal and the kitten: gather every sprite of a model, sort
// them by sorting order, and spread them in depth so equal orders still draw in a fixed order.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace ZEB::SpriteDepth {

using List = std::vector<engine::Ref<engine::SpriteRenderer>>;

// Every sprite renderer of the object and its children, inactive ones included.
void Collect(engine::GameObject& root, List& out);
// Stable sort by sorting order (a destroyed entry counts as order 0).
void SortByOrder(List& list);
// Sorts, then sets the local z of entry i to c * i / count.
void SpreadZ(List& list, float c);

}  // namespace ZEB::SpriteDepth
