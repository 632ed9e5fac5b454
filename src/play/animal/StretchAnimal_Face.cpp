#include "src/play/animal/StretchAnimal_Face.h"

#include <algorithm>

#include <glm/common.hpp>

#include "src/play/LevelEnd.h"
#include "src/play/animal/StretchAnimal.h"
#include "src/play/animal/StretchAnimalManager.h"
#include "src/play/animal/StretchAnimal_Eye.h"
#include "src/play/eye/EyeSO.h"

namespace ZEB {
namespace {

// The look for one eye, from the state of the level and of the animal.
const EyeData* EyeLook(const EyeSO& so, const StretchAnimal& animal, bool eyeClose) {
  if (LevelEnd::HasFailed()) return &so.scornful;
  if (animal.IsLimitStretch()) return &so.limit;
  const StretchAnimalManager* manager = StretchAnimalManager::Ins();
  if (manager && manager->isKittyEndSmiling()) return &so.close;
  if (animal.IsNotStretch() && !animal.IsHolding()) return &so.sleep;
  return eyeClose ? &so.close : &so.open;
}

}  // namespace

void StretchAnimal_Face::SetRightEyeClose(bool close) {
  _isRightEyeClose = close;
  UpdateLock();
}

void StretchAnimal_Face::SetLeftEyeClose(bool close) {
  _isLeftEyeClose = close;
  UpdateLock();
}

// Both shut sets the lock, both open clears it, one of each keeps it.
void StretchAnimal_Face::UpdateLock() {
  if (_isRightEyeClose && _isLeftEyeClose) _isBodhEyeCloseLock = true;
  else if (!_isRightEyeClose && !_isLeftEyeClose) _isBodhEyeCloseLock = false;
}

void StretchAnimal_Face::SetREye(StretchAnimal_Eye* eye) { rEye_ = eye; }
void StretchAnimal_Face::SetLEye(StretchAnimal_Eye* eye) { lEye_ = eye; }

void StretchAnimal_Face::Awake() {
  eyeHandler_ = std::make_unique<EyeHandler>(rightEyeRenderer.get(), leftEyeRenderer.get());
  if (legAdjustor) defaultDx = legAdjustor->localPosition().x;
  // Every change into sleeping, closed or open eyes blinks first. Linked at creation, before the
  // animal's first refresh, so that the very first look blinks too (the asset is shared, so
  // every face sets the same links).
  StretchAnimal* a = owner();
  if (!a || !a->eyeSo) return;
  EyeSO& so = *a->eyeSo;
  so.sleep.prev = &so.wink;
  so.close.prev = &so.wink;
  so.open.prev = &so.wink;
}

void StretchAnimal_Face::RefreshLooks() {
  StretchAnimal* a = owner();
  if (!a || !a->eyeSo || !eyeHandler_) return;
  const EyeSO& so = *a->eyeSo;
  eyeHandler_->TryApplyRight(EyeLook(so, *a, IsRightEyeClose()));
  eyeHandler_->TryApplyLeft(EyeLook(so, *a, IsLeftEyeClose()));
}

void StretchAnimal_Face::OnKittyEndSmile() {
  if (lEye_) lEye_->Refresh();
  if (rEye_) rEye_->Refresh();
}

void StretchAnimal_Face::Update() {
  const bool kittyOnFace = (lEye_ && lEye_->Count() > 0) || (rEye_ && rEye_->Count() > 0);
  float a = 2;
  if (kittyOnFace) {
    const StretchAnimal* o = owner();
    const float ratio = o ? std::clamp(o->widthRatio(), 0.f, 1.f) : 0.f;
    endDy = dyOnKitty;
    endDx = defaultDx + dxOnKitty * ratio;
    a = _isBodhEyeCloseLock ? 2.f : 1.f;
  } else {
    endDy = 0;
    endDx = defaultDx;
  }
  const float t = std::clamp(ease * a, 0.f, 1.f);
  if (adjustor) {
    glm::vec3 p = adjustor->localPosition();
    p.y = glm::mix(p.y, endDy, t);
    adjustor->SetLocalPosition(p);
  }
  if (legAdjustor) {
    glm::vec3 p = legAdjustor->localPosition();
    p.x = glm::mix(p.x, endDx, t);
    legAdjustor->SetLocalPosition(p);
  }
  if (eyeHandler_) eyeHandler_->Tick();
}

}  // namespace ZEB
