/*
 * Fits the camera to the screen through the shared KW::CameraResizer, starting from the size the
 * camera had on waking.
 */
#include "src/menus/CameraResizer.h"

#include "src/ui/ScreenFit.h"

namespace ZEB {

engine::Camera* CameraResizer::camera() const { return owner() ? owner() : GetComponent<engine::Camera>(); }

void CameraResizer::Awake() {
  aspectRatioCurrent = 0;
  // Read before SetResize, which hands this size to Fit as the base.
  if (engine::Camera* cam = camera()) defaultOrthographicSize = cam->orthographicSize;
  SetResize();
}

void CameraResizer::SetResize() {
  if (engine::Camera* cam = camera())
    KW::CameraResizer::Fit(*cam, defaultOrthographicSize, widthBase, heightBase, aspectRatioCurrent);
}

}  // namespace ZEB
