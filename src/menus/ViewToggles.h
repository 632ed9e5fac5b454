#pragma once
// Shows or hides a screen's parts, any of which may be gone already.
#include <vector>

#include "engine/core/GameObject.h"

namespace ZEB {

inline void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

inline void SetAll(const std::vector<engine::Ref<engine::GameObject>>& list, bool on) {
  for (const auto& go : list) SetActive(go, on);
}

}  // namespace ZEB
