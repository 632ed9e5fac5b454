/*
 * Reads the pointer once per frame and passes it to the stretch animals as hold, tick and unhold,
 * in that order, so a press and release within one frame still arrive complete. The checks for a
 * failed level and an overlay come first and end the frame early.
 */
#include "src/play/input/InputController.h"

#include <glm/geometric.hpp>

#include "engine/core/Input.h"
#include "engine/services/Haptics.h"
#include "src/play/LevelEnd.h"
#include "src/play/LevelLinks.h"
#include "src/play/animal/StretchAnimalManager.h"
#include "src/play/kitty/KittyManager.h"
#include "src/play/levelend/ClearTimer.h"

namespace ZEB {

void InputController::Update() {
  // A failed level, or an open skin menu, sees no press, hold or release at all.
  if (LevelEnd::HasFailed() || !isControllable) return;
  using engine::Input;
  if (LevelLinks::IsCoveredByOverlay()) {
    if (isHolding_) {
      isHolding_ = false;
      StretchAnimalManager::Ins()->OnUnhold();
    }
    pressCovered_ = pressCovered_ || Input::GetMouseButton(0) || Input::GetMouseButtonDown(0);
    return;
  }
  // Only a new press ends the ignoring at once. Otherwise the frame that finds the button up
  // clears the flag and still returns, so the animals get no unhold for a press they never saw.
  if (pressCovered_) {
    if (!Input::GetMouseButtonDown(0)) {
      if (!Input::GetMouseButton(0)) pressCovered_ = false;
      return;
    }
    pressCovered_ = false;
  }
  const glm::vec2 p2 = Input::mousePosition();
  const glm::vec3 pointer{p2.x, p2.y, 0};
  if (Input::GetMouseButtonDown(0)) {
    isHolding_ = true;
    startPoint = pointer;
    StretchAnimalManager::Ins()->OnHold(pointer);
    engine::Haptics::Selection();
  }
  if (Input::GetMouseButton(0)) {
    const glm::vec3 d = pointer - startPoint;
    // The dot product is a squared distance, so 1e-10 means a move of 0.00001 pixels: practically
    // any motion counts.
    if (first && glm::dot(d, d) >= 1e-10f) {
      first = false;
      OnFirstDrag();
    }
    StretchAnimalManager::Ins()->TickHolding(pointer);
  }
  if (Input::GetMouseButtonUp(0)) {
    isHolding_ = false;
    StretchAnimalManager::Ins()->OnUnhold();
  }
}

void InputController::OnFirstDrag() {
  // The level starts: the clear timer (when there is one), the kittens; the skin button goes.
  if (ClearTimer* timer = ClearTimer::Ins()) timer->StartClock();
  if (KittyManager* kitties = KittyManager::Ins()) kitties->Begin();
  if (tutorialHand) tutorialHand->SetActive(false);
  LevelLinks::HideSkinButton();
}

}  // namespace ZEB
