/*
 * Sizes the camera for the screen's aspect and, once KeepInView has given a range, shifts it
 * sideways to hold that range. Fit sets the size on each update, but x only when the aspect
 * changes.
 */
#include "src/ui/fit/DesignCameraFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace ZEB {

float DesignCameraFit::OrthographicSizeFor(float aspect) {
  const float half = DESIGN_HEIGHT / 2;
  if (aspect <= 0) return half;
  // At aspect 0.5 the size is 5 * 0.5625 / 0.5 = 5.625; wider screens stay at 5.
  return std::max(half, half * DESIGN_ASPECT / aspect);
}

void DesignCameraFit::KeepInView(float x0, float x1, float homeX) {
  keep_ = true;
  x0_ = x0;
  x1_ = x1;
  homeX_ = homeX;
  // Matches no real aspect, so the Fit below moves the camera even on an unchanged screen.
  fittedAspect_ = -1;
  Fit();
}

DesignCameraFit::View DesignCameraFit::ViewFor(float aspect, float x) const {
  View v;
  v.orthographicSize = OrthographicSizeFor(aspect);
  v.x = x;
  if (!keep_ || aspect <= 0) return v;
  const float need = (x1_ - x0_) / 2 + EDGE_MARGIN;
  if (need > v.orthographicSize * aspect) v.orthographicSize = need / aspect;
  const float half = v.orthographicSize * aspect;
  // Bounds for the camera's x: with half 2.8125 and range -1 to 4 they are 1.2875 and 1.7125, so
  // homeX 0 becomes 1.2875.
  const float lo = x1_ + EDGE_MARGIN - half, hi = x0_ - EDGE_MARGIN + half;
  // Rounding can put lo just above hi when the range fills the view, and clamp needs lo <= hi.
  v.x = lo <= hi ? std::clamp(homeX_, lo, hi) : (x0_ + x1_) / 2;
  return v;
}

void DesignCameraFit::Fit() {
  auto* cam = GetComponent<engine::Camera>();
  if (!cam) return;
  const float aspect = cam->aspect();
  const View v = ViewFor(aspect, transform().position().x);
  cam->orthographicSize = v.orthographicSize;
  if (!keep_ || aspect <= 0 || aspect == fittedAspect_) return;
  fittedAspect_ = aspect;
  glm::vec3 p = transform().position();
  p.x = v.x;
  transform().SetPosition(p);
}

engine::GameObject* CreateFittedMenuCamera() {
  engine::GameObject* camera = engine::CreateGameObject("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform().SetPosition({0, 0, -10});
  auto* cam = camera->AddComponent<engine::Camera>();
  cam->orthographicSize = 5;
  cam->clearFlags = engine::CameraClearFlags::Skybox;
  camera->AddComponent<DesignCameraFit>();
  return camera;
}

}  // namespace ZEB
