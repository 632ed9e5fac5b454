#pragma once
// What a failed level shows before its retry: a short label ("Oops!") pops up over the level,
// which goes on for a moment (`LevelEnd::FAILURE_PAUSE_SECONDS`), so that the player sees the
// kitten fall, the explosion or the enemy kitten in its box with the scornful faces.
#include "engine/core/GameObject.h"
#include "src/framework/Singleton.h"

namespace ZEB {

class FailureCue : public SingletonComponent<FailureCue> {
 public:
  engine::Ref<engine::GameObject> label;

  void Show();
  bool shown() const { return label && label->activeSelf(); }
  // Shows the cue when the scene has one.
  static void ShowIfPresent();

 protected:
  void OnCreate() override {}
};

}  // namespace ZEB
