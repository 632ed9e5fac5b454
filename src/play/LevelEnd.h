#pragma once
// Whether the level is over and how, as the parts of the play below the level end see it: the
// kittens and the animals ask, and a kitten's death reports here. The level-end observer
// (src/play/levelend/GameEndObserver) is the one implementation; it watches those parts, so they
// reach it through this base instead of including it. Without an observer (a bare test level)
// the level never ends and a death fails nothing.
#include "engine/core/Object.h"

namespace engine {
class Component;
}

namespace ZEB {

class LevelEnd {
 public:
  // Game seconds between a failure and its retry: the failure cue shows meanwhile.
  static constexpr float FAILURE_PAUSE_SECONDS = 1.2f;

  bool hasEnd = false;     // read only outside the observer
  bool hasFailed = false;  // read only outside the observer

  // The level's end, or null.
  static LevelEnd* Current();
  static bool HasEnded();
  static bool HasFailed();

  // A death: the level counts as ended and failed, whatever it was; the failure cue shows.
  virtual void DoGameFailed() = 0;
  // The same, then the retry.
  virtual void DoGameFailed(bool shake) = 0;

 protected:
  LevelEnd() = default;
  ~LevelEnd() = default;
  // The observer's creation and teardown.
  void BecomeCurrent(engine::Component& self);
  void StopBeingCurrent(const engine::Component& self);

 private:
  // The observer as a component (whose life says whether it is still there) and as this base:
  // asked several times a frame by every kitten, which a cast from one to the other would cost.
  static inline engine::Ref<engine::Component> current_;
  static inline LevelEnd* currentEnd_ = nullptr;
};

}  // namespace ZEB
