/*
 * Gathers a model's sprites into a list that the caller keeps, then orders it and spaces it out in
 * depth.
 */
#include "src/play/SpriteDepthTools.h"

#include <algorithm>

namespace ZEB::SpriteDepth {

void Collect(engine::GameObject& root, List& out) {
  out.clear();
  for (engine::SpriteRenderer* r : root.GetComponentsInChildren<engine::SpriteRenderer>(true)) out.emplace_back(r);
}

void SortByOrder(List& list) {
  std::stable_sort(list.begin(), list.end(),
                   [](const auto& a, const auto& b) { return (a ? a->sortingOrder : 0) < (b ? b->sortingOrder : 0); });
}

void SpreadZ(List& list, float c) {
  SortByOrder(list);
  const float n = static_cast<float>(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!list[i]) continue;
    engine::Transform& t = list[i]->transform();
    glm::vec3 p = t.localPosition();
    // Four entries with c = 1 get 0, 0.25, 0.5 and 0.75; a destroyed entry still uses up its step.
    p.z = c * static_cast<float>(i) / n;
    t.SetLocalPosition(p);
  }
}

}  // namespace ZEB::SpriteDepth
