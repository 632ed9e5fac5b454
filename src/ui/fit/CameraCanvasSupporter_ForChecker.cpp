/*
 * Hides a canvas in Awake and, through a call delayed from Start, restores its earlier state with
 * the main camera of that later moment.
 */
#include "src/ui/fit/CameraCanvasSupporter_ForChecker.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "src/util/UtilObject.h"

namespace KW {

void CameraCanvasSupporter_ForChecker::Set() {
  if (engine::ui::Canvas* c = canvas.get()) {
    c->SetEnabled(enabledOnAwake);
    c->worldCamera = engine::Camera::main();
  }
}

void CameraCanvasSupporter_ForChecker::Awake() {
  canvas = GetComponent<engine::ui::Canvas>();
  if (engine::ui::Canvas* c = canvas.get()) {
    // Saved before the switch-off below, which would otherwise be the state restored.
    enabledOnAwake = c->enabled();
    c->SetEnabled(false);
  }
}

void CameraCanvasSupporter_ForChecker::Start() {
  UtilObject::DelayCall_1F(this, [this] { Set(); });
}

}  // namespace KW
