#pragma once
// The hand that teaches the first drag: it presses at the start of the drag the level needs,
// slides the whole way to its end at a pace a player can follow, lets go, and starts again,
// until the player's first drag sends it away.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace ZEB {

class TutorialHand : public engine::Component {
 public:
  // The drag shown when the level gives none: to the right, about as far as a first bridge.
  static constexpr glm::vec2 DEFAULT_DRAG{2.4f, 0.f};
  static constexpr float SLIDE_SECONDS = 1.2f;
  static constexpr float LOOP_SECONDS = 2.6f;  // press, slide, hold, let go, pause

  glm::vec2 from{-0.6f, -3.4f};  // world units
  glm::vec2 to = from + DEFAULT_DRAG;

  void SetPath(glm::vec2 start, glm::vec2 end);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Play();
};

}  // namespace ZEB
