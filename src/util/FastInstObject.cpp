/*
 * Times a copy's release and turns it with the camera. Learning the template or calling OnFastInst
 * starts the timer, which ends in FastDestroy.
 */
#include "src/util/FastInstObject.h"

#include "engine/render/Camera.h"
#include "src/util/InstantiateExtenstion.h"
#include "src/util/UtilObject.h"

namespace KW {

void FastInstObject::SetSourcePf(const std::string& sourceTemplate) {
  // Stored before scheduling, because the release reads it back through SourcePf.
  _sourceTemplate = sourceTemplate;
  if (autoDestroy_sec >= 0.f) ScheduleFastDestroy();
}

void FastInstObject::FastDestroy() { InstantiateExtenstion::FastDestroy_Ex(this); }

void FastInstObject::OnFastInst() { ScheduleFastDestroy(); }

void FastInstObject::ScheduleFastDestroy() {
  UtilObject::DelayCall(this, autoDestroy_sec, [this] { FastDestroy(); });
}

void FastInstObject::OnEnable() {
  if (!billboardAtStart) return;
  if (!staticMainCamera) {
    if (engine::Camera* camera = engine::Camera::main()) staticMainCamera = &camera->transform();
  }
  engine::Transform* camera = staticMainCamera.get();
  if (camera == nullptr) return;
  // Looks along the camera's forward, not at its position, so copies anywhere on screen share one
  // orientation.
  transform().LookAt(transform().position() + camera->forward(), camera->up());
}

}  // namespace KW
