#include "src/play/LevelEnd.h"

#include "engine/core/Component.h"

namespace ZEB {

LevelEnd* LevelEnd::Current() { return dynamic_cast<LevelEnd*>(current_.get()); }

bool LevelEnd::HasEnded() {
  const LevelEnd* end = Current();
  return end && end->hasEnd;
}

bool LevelEnd::HasFailed() {
  const LevelEnd* end = Current();
  return end && end->hasFailed;
}

void LevelEnd::BecomeCurrent(engine::Component& self) { current_ = &self; }

void LevelEnd::StopBeingCurrent(const engine::Component& self) {
  if (current_.raw() == &self) current_.Reset();
}

}  // namespace ZEB
