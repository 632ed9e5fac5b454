/*
 * Keeps the one current level end in two statics that are set and cleared together.
 */
#include "src/play/LevelEnd.h"

#include "engine/core/Component.h"

namespace ZEB {

LevelEnd* LevelEnd::Current() { return current_ ? currentEnd_ : nullptr; }

bool LevelEnd::HasEnded() {
  const LevelEnd* end = Current();
  return end && end->hasEnd;
}

bool LevelEnd::HasFailed() {
  const LevelEnd* end = Current();
  return end && end->hasFailed;
}

void LevelEnd::BecomeCurrent(engine::Component& self) {
  current_ = &self;
  currentEnd_ = this;
}

void LevelEnd::StopBeingCurrent(const engine::Component& self) {
  // Teardown of an observer that was already replaced must leave its successor registered.
  if (current_.raw() != &self) return;
  current_.Reset();
  currentEnd_ = nullptr;
}

}  // namespace ZEB
