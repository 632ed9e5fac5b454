/*
 * Waits once, then loads; nextSceneName is read after the wait, so a change made meanwhile counts.
 */
#include "src/util/AutoTransition.h"

#include "engine/core/Scene.h"

namespace ZEB {

void AutoTransition::Awake() { StartRoutine(ErTransition()); }

engine::Routine AutoTransition::ErTransition() {
  co_await engine::WaitSeconds(sec);
  engine::SceneManager::LoadScene(nextSceneName, engine::LoadSceneMode::Single);
}

}  // namespace ZEB
