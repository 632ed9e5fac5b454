/*
 * Records the offset once, then reapplies it every LateUpdate; while the target is missing, the
 * position is left alone.
 */
#include "src/util/CameraChaser.h"

namespace ZEB {

void CameraChaser::Awake() {
  if (engine::Transform* target = localTarget.get())
    firstDistacne = transform().localPosition() - target->localPosition();
}

void CameraChaser::LateUpdate() {
  if (engine::Transform* target = localTarget.get())
    transform().SetLocalPosition(target->localPosition() + firstDistacne);
}

}  // namespace ZEB
