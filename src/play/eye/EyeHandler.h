#pragma once
// Shows eye looks on a right and a left sprite renderer. A look holds for its freezeSec; a look
// of lower priority asked for during a hold waits and is shown when the hold ends; a look with
// an in-between look (prev) shows that one first. Used by the stretch animals and the kittens.
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "src/play/eye/EyeSO.h"

namespace ZEB {

class EyeHandler {
 public:
  class Eye {
   public:
    Eye(bool right, engine::SpriteRenderer* renderer) : isRight(right), renderer_(renderer) {}

    // Shows `data` now, or keeps it waiting while a look of higher priority holds.
    void TryApply(const EyeData* data);
    // Counts the hold down by the frame time; shows the waiting look when the hold is over.
    void Tick();

    bool isFreezing() const { return freezeRestSec > 0; }
    const EyeData* current() const { return current_; }
    const EyeData* next() const { return next_; }

    const bool isRight;
    float freezeRestSec = 0;

   private:
    void DoApply(const EyeData* data);
    void Draw(const EyeData& data);

    engine::Ref<engine::SpriteRenderer> renderer_;
    const EyeData* next_ = nullptr;
    const EyeData* current_ = nullptr;
  };

  EyeHandler(engine::SpriteRenderer* rightRenderer, engine::SpriteRenderer* leftRenderer)
      : rightEye(true, rightRenderer), leftEye(false, leftRenderer) {}

  void TryApplyRight(const EyeData* data) { rightEye.TryApply(data); }
  void TryApplyLeft(const EyeData* data) { leftEye.TryApply(data); }
  void TryApplyBoth(const EyeData* data) {
    rightEye.TryApply(data);
    leftEye.TryApply(data);
  }
  // Once a frame: right eye, then left eye.
  void Tick() {
    rightEye.Tick();
    leftEye.Tick();
  }

  Eye rightEye;
  Eye leftEye;
};

}  // namespace ZEB
