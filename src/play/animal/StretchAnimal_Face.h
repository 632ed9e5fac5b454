#pragma once
// The stretch animal's face: picks each eye's look from the state of the level and the animal
// (asleep when short and untouched, open, squeezed shut where kittens sit, strained at the
// limit, scornful after a failure, content at the end of a clear), and nudges the face and the
// front-leg mount while kittens sit on the head.
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "src/framework/ownership/AssistantComponent.h"
#include "src/play/eye/EyeHandler.h"

namespace ZEB {

class StretchAnimal;
class StretchAnimal_Eye;

class StretchAnimal_Face : public AssistantComponent<StretchAnimal> {
 public:
  engine::Ref<engine::SpriteRenderer> rightEyeRenderer, leftEyeRenderer;
  engine::Ref<engine::Transform> adjustor;     // moved in local y while kittens sit on the face
  engine::Ref<engine::Transform> legAdjustor;  // moved in local x likewise (the front-leg mount)
  float dyOnKitty = 0;
  float dxOnKitty = 0;
  float ease = 0;  // per-frame approach factor of both adjustors

  // Each eye counts as closed while kittens squeeze it, or while both are locked shut.
  bool IsRightEyeClose() const { return _isBodhEyeCloseLock || _isRightEyeClose; }
  bool IsLeftEyeClose() const { return _isBodhEyeCloseLock || _isLeftEyeClose; }
  void SetRightEyeClose(bool close);
  void SetLeftEyeClose(bool close);
  bool IsBothEyeCloseLocked() const { return _isBodhEyeCloseLock; }

  // The eye zones register themselves here on their first frame.
  void SetREye(StretchAnimal_Eye* eye);
  void SetLEye(StretchAnimal_Eye* eye);

  void RefreshLooks();
  void OnKittyEndSmile();

  EyeHandler* eyeHandler() const { return eyeHandler_.get(); }
  float endDy = 0, endDx = 0;
  float defaultDx = 0;

  void Awake() override;
  void Update() override;

 private:
  void UpdateLock();

  bool _isRightEyeClose = false;
  bool _isLeftEyeClose = false;
  bool _isBodhEyeCloseLock = false;
  std::unique_ptr<EyeHandler> eyeHandler_;
  engine::Ref<StretchAnimal_Eye> lEye_, rEye_;
};

}  // namespace ZEB
