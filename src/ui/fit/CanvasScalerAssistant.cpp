/*
 * Finds a canvas scaler on waking if none is assigned, then copies the shared settings into it.
 */
#include "src/ui/fit/CanvasScalerAssistant.h"

#include "engine/core/GameObject.h"

namespace KW {

void CanvasScalerAssistant::Set() {
  engine::ui::CanvasScaler* scaler = owner();
  // Without a scaler or a settings asset nothing is written, so the scaler keeps its modes too.
  if (!scaler || !so) return;
  scaler->uiScaleMode = engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->screenMatchMode = engine::ui::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
  scaler->matchWidthOrHeight = so->matchWidthOrHeight;
  scaler->referencePixelsPerUnit = so->referencePixelsPerUnit;
  scaler->referenceResolution = so->referenceResolution;
}

void CanvasScalerAssistant::Awake() {
  if (!IsAnyOwner()) SetOwnerAutomatically();
  Set();
}

}  // namespace KW
