/*
 * Components that act on their object's lifetime, mostly in one engine callback. Only DontDestroy
 * shares state: the process-wide list of kept types.
 */
#include "src/framework/Lifecycle.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace KW {

std::vector<std::type_index>& DontDestroy::list() {
  static std::vector<std::type_index> types;
  return types;
}

void DontDestroy::Awake() {
  if (singletonType) {
    const engine::Component& singleton = *singletonType.get();
    const std::type_index type(typeid(singleton));
    auto& kept = list();
    // The first object of a run-time type is kept, and a later one destroys itself. Types are not
    // removed here, so this holds even after the first is gone.
    if (std::find(kept.begin(), kept.end(), type) != kept.end()) {
      engine::Destroy(&gameObject());
      return;
    }
    kept.push_back(type);
  }
  engine::DontDestroyOnLoad(&gameObject());
}

void DeleteIfAnotherSceneExists::Start() {
  // Checked once, at Start; scenes loaded later do not trigger it.
  if (engine::SceneManager::sceneCount() > 1) engine::Destroy(&gameObject());
}

void ManualSingletonResistee::Awake() {
  for (MSSO* asset : manualSingletonAssets)
    if (asset) asset->OnResister();
}

void KillMe::Kill() {
  if (!target) engine::Destroy(&gameObject());
  else engine::Destroy(target.get());
}

}  // namespace KW
