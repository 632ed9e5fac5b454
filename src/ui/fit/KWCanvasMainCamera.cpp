/*
 * Looks for an owner canvas first when none is set; without one, no camera is assigned.
 */
#include "src/ui/fit/KWCanvasMainCamera.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace KW {

void KWCanvasMainCamera::Awake() {
  if (!IsAnyOwner()) SetOwnerAutomatically();
  if (engine::ui::Canvas* canvas = owner()) canvas->worldCamera = engine::Camera::main();
}

}  // namespace KW
