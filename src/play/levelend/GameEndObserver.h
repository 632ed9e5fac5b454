#pragma once
// Decides when the level is over: cleared when every kitten that counts has ended, failed when
// a kitten falls into the kill zone under the level (this object's trigger) or dies, or when
// the play has stalled with kittens left (StallWatch). The N key
// moves on to the next level at any time (a tester's shortcut).
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/framework/Singleton.h"
#include "src/play/LevelEnd.h"
#include "src/play/RetryMode.h"
#include "src/play/levelend/StallWatch.h"

namespace engine {
class Collider2D;
}

namespace ZEB {

class NextSceneLoadHandler;

class GameEndObserver : public SingletonComponent<GameEndObserver>, public LevelEnd {
 public:
  engine::Ref<NextSceneLoadHandler> nextSceneLoadHandler;

  RetryMode GetMode() const;
  // The kill zone's failure: once, with the retry after the failure cue's pause.
  void TryGameFailed(bool shake);
  void DoGameFailed() override;
  void DoGameFailed(bool shake) override;

  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

 protected:
  void OnCreate() override { BecomeCurrent(*this); }
  void OnTeardown() override;

 private:
  void OnGameClear();
  engine::Routine ErRetryAfterCue(bool shake);
  StallWatch stall_;
};

}  // namespace ZEB
