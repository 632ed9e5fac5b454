/*
 * Gives the canvas the main camera once, at its start.
 */
#include "src/menus/CanvasCamera.h"

#include "engine/render/Camera.h"

namespace ZEB {

void CanvasCamera::Start() {
  if (canvas) canvas->worldCamera = engine::Camera::main();
}

}  // namespace ZEB
