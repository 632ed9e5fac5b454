#include "src/play/eye/EyeHandler.h"

#include "engine/core/Time.h"

namespace ZEB {

void EyeHandler::Eye::TryApply(const EyeData* data) {
  if (data == nullptr || data == current_) return;
  next_ = data;
  if (freezeRestSec <= 0 || current_ == nullptr || data->priority >= current_->priority) DoApply(data);
}

void EyeHandler::Eye::DoApply(const EyeData* data) {
  if (data->prev != nullptr && data->prev != current_) {
    // The in-between look first; the target waits for the end of its hold.
    current_ = data->prev;
    next_ = data;
  } else {
    next_ = nullptr;
    if (current_ == data) return;  // already shown: its hold is not restarted
    current_ = data;
  }
  freezeRestSec = current_->freezeSec;
  Draw(*current_);
}

void EyeHandler::Eye::Draw(const EyeData& data) {
  engine::SpriteRenderer* r = renderer_.get();
  if (r == nullptr) return;
  r->color = data.color;
  if (isRight) {
    r->SetSprite(data.RightSprite());
  } else {
    r->SetSprite(data.LeftSprite());
    r->flipX = data.flipLeftEye;
  }
}

void EyeHandler::Eye::Tick() {
  if (freezeRestSec > 0) freezeRestSec -= engine::Time::deltaTime();
  // Also when the hold was already over: an in-between look without a hold of its own gives
  // way at the next frame instead of keeping its target waiting for ever.
  if (freezeRestSec <= 0 && next_ != nullptr) DoApply(next_);
}

}  // namespace ZEB
